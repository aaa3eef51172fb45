#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

namespace brantel {

// What later features hand to home's tabs: the page of the act tab and the action of its
// "new act" button. Until the act feature fills it the tab is empty and the button does nothing.
class HomeTabs final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void setActTab(QUrl page, std::function<void()> openNewAct);
    const QUrl &actListPage() const { return m_actListPage; }
    void openNewAct() const;

private:
    QUrl m_actListPage;
    std::function<void()> m_openNewAct;
};

} // namespace brantel
