#include "features/session/OnboardingStore.h"

#include "platform/Preferences.h"

namespace brantel {

OnboardingStore::OnboardingStore(QObject *parent)
    : QObject(parent)
{
}

QCoro::Task<> OnboardingStore::init()
{
    const bool done = readPreferenceBool(QStringLiteral("onboarding_done")).value_or(false);
    m_currentPage = done ? loginPage : 0;
    co_return;
}

void OnboardingStore::finishOnboard()
{
    m_currentPage = loginPage;
    savePreferenceBool(QStringLiteral("onboarding_done"), true);
}

QString OnboardingStore::toString() const
{
    return QStringLiteral("currentPage: %1").arg(m_currentPage.value());
}

} // namespace brantel
