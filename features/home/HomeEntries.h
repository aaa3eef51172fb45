#pragma once

#include "api/records/invoice/InvoiceDto.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace brantel {

// What later features hand to home: the page of the act tab with the action of its "new act"
// button, the openers of menu entries whose page needs its data loaded before it opens, and
// what a tap on an invoice of the last transactions opens. An entry without an opener opens its
// route by name.
class HomeEntries final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    void setActTab(QUrl page, std::function<void()> openNewAct);
    const QUrl &actListPage() const { return m_actListPage; }
    void openNewAct() const;

    void setOpener(const QString &route, std::function<void()> open);
    // False when no feature handed in an opener for the route.
    bool open(const QString &route) const;

    void setInvoiceOpener(std::function<void(const api::InvoiceDto &)> open);
    // False when no feature handed one in.
    bool openInvoice(const api::InvoiceDto &invoice) const;

private:
    QUrl m_actListPage;
    std::function<void()> m_openNewAct;
    QHash<QString, std::function<void()>> m_openers;
    std::function<void(const api::InvoiceDto &)> m_openInvoice;
};

} // namespace brantel
