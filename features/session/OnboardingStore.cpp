#include "features/session/OnboardingStore.h"

#include "platform/PreferenceKeys.h"

namespace brantel {

OnboardingStore::OnboardingStore(QObject *parent)
    : QObject(parent)
{
}

QCoro::Task<> OnboardingStore::init()
{
    const bool done = readPreference(prefs::onboardingDone);
    m_currentPage = done ? loginPage : 0;
    co_return;
}

void OnboardingStore::finishOnboard()
{
    m_currentPage = loginPage;
    savePreference(prefs::onboardingDone, true);
}

QString OnboardingStore::toString() const
{
    return QStringLiteral("currentPage: %1").arg(m_currentPage.value());
}

} // namespace brantel
