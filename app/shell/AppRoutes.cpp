/*
 * Holds the route table as a fixed list, with pages from two resource folders: the app's own and
 * the UI kit's. startRootApp() passes it to the navigator together with unknownRoute().
 */
#include "AppRoutes.h"

namespace brantel {

namespace {
// The file may carry a subfolder: "account/ProfilePage.qml" becomes
// qrc:/brantel/app/pages/account/ProfilePage.qml.
Navigator::Route page(const char *name, const char *file)
{
    return {QString::fromLatin1(name),
            QUrl(QStringLiteral("qrc:/brantel/app/pages/%1").arg(QLatin1String(file)))};
}

// A page of the UI kit's QML module.
Navigator::Route kitPage(const char *name, const char *file)
{
    return {QString::fromLatin1(name),
            QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/Kit/%1").arg(QLatin1String(file)))};
}
} // namespace

// Also closes the table below, so the listed "/error" and the navigator's fallback are the same
// page.
Navigator::Route unknownRoute()
{
    return page("/error", "UnknownRoutePage.qml");
}

std::vector<Navigator::Route> appRoutes()
{
    // Choose the helper by where the file lives; page() with a kit file would give an address in
    // the wrong folder.
    return {
        page("/home", "HomePage.qml"),
        page("/splash", "SplashPage.qml"),
        page("/onboarding", "OnboardingPage.qml"),
        page("/profile", "account/ProfilePage.qml"),
        page("/change-password", "account/ChangePasswordPage.qml"),
        page("/reset-password", "account/ResetPasswordPage.qml"),
        page("/resend-mail-form", "account/ResendMailFormPage.qml"),
        page("/company-switch", "CompanySwitchPage.qml"),
        kitPage("/viewer", "ViewerPage.qml"),
        kitPage("/html-viewer", "HtmlViewerPage.qml"),
        kitPage("/qr-viewer", "QrViewerPage.qml"),
        kitPage("/divd-pdf-viewer", "DivdPdfViewerPage.qml"),
        page("/register", "account/RegisterPage.qml"),
        page("/register-with-code", "account/RegisterWithCodePage.qml"),
        page("/register-without-company", "account/RegisterWithoutCompanyPage.qml"),
        unknownRoute(),
    };
}

} // namespace brantel
