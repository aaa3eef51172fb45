#pragma once

#include <QObject>
#include <QProperty>

#include <qcoro/qcorotask.h>

namespace brantel {

// Which onboarding page is current; once the introduction is finished,
// "/onboarding" opens on the login page.
class OnboardingStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged
                   BINDABLE bindableCurrentPage)
public:
    static constexpr int loginPage = 3;

    explicit OnboardingStore(QObject *parent = nullptr);

    int currentPage() const { return m_currentPage; }
    void setCurrentPage(int page) { m_currentPage = page; }
    QBindable<int> bindableCurrentPage() { return &m_currentPage; }

    QCoro::Task<> init();
    Q_INVOKABLE void finishOnboard();

    QString toString() const;

signals:
    void currentPageChanged();

private:
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OnboardingStore, int, m_currentPage, 0,
                                         &OnboardingStore::currentPageChanged)
};

} // namespace brantel
