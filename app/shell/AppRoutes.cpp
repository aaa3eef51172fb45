#include "AppRoutes.h"

namespace brantel {

namespace {
Navigator::Route page(const char *name, const char *file)
{
    return {QString::fromLatin1(name),
            QUrl(QStringLiteral("qrc:/brantel/app/pages/%1").arg(QLatin1String(file)))};
}
} // namespace

Navigator::Route unknownRoute()
{
    return page("/error", "UnknownRoutePage.qml");
}

std::vector<Navigator::Route> appRoutes()
{
    return {
        page("/home", "HomePage.qml"),
        page("/splash", "SplashPage.qml"),
        page("/onboarding", "OnboardingPage.qml"),
        page("/profile", "account/ProfilePage.qml"),
        page("/change-password", "account/ChangePasswordPage.qml"),
        page("/reset-password", "account/ResetPasswordPage.qml"),
        page("/resend-mail-form", "account/ResendMailFormPage.qml"),
        page("/company-switch", "CompanySwitchPage.qml"),
        unknownRoute(),
    };
}

} // namespace brantel
