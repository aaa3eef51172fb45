/*
 * Turns the features' registry into the table of routes the navigator is given. The features bring
 * the pages, this code brings the order and the two pages that belong to no feature, splash and
 * error. The start-up asks for the table twice: first to find the initial route's page so that it
 * can be loaded early, then to hand the whole table to the navigator.
 */
#include "app/AppRoutes.h"

#include "app/AppFeatures.h"
#include "platform/ServiceLocator.h"

namespace brantel {

namespace {

// The app's route order; each feature offers the pages of its routes.
const std::vector<QString> routeOrder {
    QStringLiteral("/home"),
    QStringLiteral("/home-fab-menu"),
    QStringLiteral("/user-settings"),
    QStringLiteral("/notifications-list"),
    QStringLiteral("/splash"),
    QStringLiteral("/onboarding"),
    QStringLiteral("/profile"),
    QStringLiteral("/change-password"),
    QStringLiteral("/reset-password"),
    QStringLiteral("/companies"),
    QStringLiteral("/resend-mail-form"),
    QStringLiteral("/company-switch"),
    QStringLiteral("/company-form"),
    QStringLiteral("/company-address-list"),
    QStringLiteral("/company-address-form"),
    QStringLiteral("/company-doc-template-list"),
    QStringLiteral("/company-doc-template-form"),
    QStringLiteral("/company-users"),
    QStringLiteral("/e-invoice-quiz"),
    QStringLiteral("/settings"),
    QStringLiteral("/support"),
    QStringLiteral("/app-settings"),
    QStringLiteral("/act-list"),
    QStringLiteral("/act-form"),
    QStringLiteral("/quick-act-form"),
    QStringLiteral("/act-address-list"),
    QStringLiteral("/act-address-form"),
    QStringLiteral("/act-contact-list"),
    QStringLiteral("/act-contact-form"),
    QStringLiteral("/act-trans-list"),
    QStringLiteral("/stock"),
    QStringLiteral("/stock-form"),
    QStringLiteral("/stock-price-list"),
    QStringLiteral("/stock-price-form"),
    QStringLiteral("/stock-conversion-list"),
    QStringLiteral("/stock-balance-list"),
    QStringLiteral("/quick-stock-form"),
    QStringLiteral("/quick-stock-price-form"),
    QStringLiteral("/despatch_stock-unmatched"),
    QStringLiteral("/despatch_stock-rematch"),
    QStringLiteral("/stock-price-definition"),
    QStringLiteral("/stock-price-definition-form"),
    QStringLiteral("/stock-price-definition-success"),
    QStringLiteral("/stock-trans"),
    QStringLiteral("/warehouse"),
    QStringLiteral("/warehouse-form"),
    QStringLiteral("/stock-receipt"),
    QStringLiteral("/stock-receipt-list"),
    QStringLiteral("/stock-receipt-form"),
    QStringLiteral("/quick-invoice-actions"),
    QStringLiteral("/measure-unit"),
    QStringLiteral("/measure-unit-form"),
    QStringLiteral("/outgoing-invoice-form"),
    QStringLiteral("/draft-invoices"),
    QStringLiteral("/invoice-success"),
    QStringLiteral("/invoice-archive"),
    QStringLiteral("/invoice-archive-default"),
    QStringLiteral("/invoice-archive-file"),
    QStringLiteral("/invoice-schema"),
    QStringLiteral("/invoice-schema-form"),
    QStringLiteral("/invoice-schema-invoice-form"),
    QStringLiteral("/invoice-schema-receiver-create"),
    QStringLiteral("/viewer"),
    QStringLiteral("/html-viewer"),
    QStringLiteral("/qr-viewer"),
    QStringLiteral("/marketplace-orders"),
    QStringLiteral("/marketplace-conf"),
    QStringLiteral("/marketplace-order-detail"),
    QStringLiteral("/quick-marketplace"),
    QStringLiteral("/divd-app-screen"),
    QStringLiteral("/divd-notice-screen"),
    QStringLiteral("/divd-other-notice-screen"),
    QStringLiteral("/divd-account-invoice"),
    QStringLiteral("/divd-invoice"),
    QStringLiteral("/divd-pdf-viewer"),
    QStringLiteral("/outgoing-receiver-form"),
    QStringLiteral("/outgoing-invoice-list"),
    QStringLiteral("/incoming-invoice-list"),
    QStringLiteral("/incoming-invoice-form"),
    QStringLiteral("/invoice-note"),
    QStringLiteral("/invoice-note-form"),
    QStringLiteral("/quick-invoice-note-form"),
    QStringLiteral("/get-money"),
    QStringLiteral("/payment"),
    QStringLiteral("/bank"),
    QStringLiteral("/bank-branch"),
    QStringLiteral("/bank-form"),
    QStringLiteral("/bank-branch-form"),
    QStringLiteral("/cash"),
    QStringLiteral("/cash-form"),
    QStringLiteral("/cash-account-trans-list"),
    QStringLiteral("/bank-account"),
    QStringLiteral("/bank-account-form"),
    QStringLiteral("/bank-account-trans-list"),
    QStringLiteral("/turnover-receipt"),
    QStringLiteral("/get-money-form"),
    QStringLiteral("/payment-form"),
    QStringLiteral("/payment-receipt-success"),
    QStringLiteral("/outgoing-despatch-list-screen"),
    QStringLiteral("/outgoing-despatch-form-screen"),
    QStringLiteral("/incoming-despatch-list-screen"),
    QStringLiteral("/incoming-despatch-form-screen"),
    QStringLiteral("/despatch-success"),
    QStringLiteral("/despatch-note"),
    QStringLiteral("/despatch-note-form"),
    QStringLiteral("/quick-despatch-note-form"),
    QStringLiteral("/stock-unmatched"),
    QStringLiteral("/stock-rematch"),
    QStringLiteral("/income-despatch"),
    QStringLiteral("/register"),
    QStringLiteral("/register-with-code"),
    QStringLiteral("/register-without-company"),
    QStringLiteral("/error"),
};

// Pairs a route's name with a page in the app's QML resource folder: page("/splash",
// "SplashPage.qml") gives the name "/splash" and the address
// qrc:/brantel/qml/Brantel/App/SplashPage.qml. Both arguments are read as Latin-1, and the file is
// relative to that folder.
Navigator::Route page(const char *name, const char *file)
{
    return {QString::fromLatin1(name),
            QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/App/%1").arg(QLatin1String(file)))};
}

} // namespace

// Used in two places that have to agree: as the last entry of the table, and by itself as the
// second argument of the navigator's setRoutes(). Change the error page here and both follow.
Navigator::Route unknownRoute()
{
    return page("/error", "UnknownRoutePage.qml");
}

// Relies on "/splash" being registered below, since it is the initial route: the start-up searches
// this result for that name to preload its page and later pushes the same name. Without the entry
// only the root QML would be loaded early.
std::vector<Navigator::Route> appRoutes()
{
    // A registry of this call's own, so the two routes added below do not pile up when the
    // function runs again.
    FeatureRegistry registry = appFeatures(serviceLocator());
    // The composition's own pages.
    registry.route(QStringLiteral("/splash"), page("/splash", "SplashPage.qml").page);
    // Name and page are both taken from unknownRoute() instead of being spelled out again, which
    // keeps this entry the same as the navigator's fallback.
    const Navigator::Route unknown = unknownRoute();
    registry.route(unknown.name, unknown.page);
    // The order list decides the position, not the order of registration: splash is added after
    // the features' routes, yet its name stands fifth in the list. A name without a registered
    // page yields no route, so the list may run ahead of the pages. New names belong before
    // "/error", which has to stay last.
    return registry.routes(routeOrder);
}

} // namespace brantel
