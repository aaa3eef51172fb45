#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace brantel {

class ConnectivityStore;
class LanguageStore;
class OnboardingStore;
class ThemeStore;

// Fills the settings stores before the first frame.
class AppStore final : public QObject
{
    Q_OBJECT
public:
    explicit AppStore(QObject *parent = nullptr);

    // Language maps and locale, theme, connectivity events and a first check,
    // the onboarding page, the screen scale; each step awaited in turn.
    QCoro::Task<> initApp();

private:
    LanguageStore &m_languageStore;
    ThemeStore &m_themeStore;
    ConnectivityStore &m_connectivityStore;
    OnboardingStore &m_onboardingStore;
};

} // namespace brantel
