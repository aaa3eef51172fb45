#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace brantel {

class CompanyStore;

// The support page's live chat with the current company as the visitor. The desktop app has
// no web view, so the outside chat page opens in the user's browser; the page shows the
// visitor's name and e-mail for the user to give there, as an address would leave them in the
// browser's history.
class LiveChat final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString visitorName READ visitorName NOTIFY visitorChanged)
    Q_PROPERTY(QString visitorEmail READ visitorEmailText NOTIFY visitorChanged)
public:
    explicit LiveChat(CompanyStore &companies, QObject *parent = nullptr);

    // The company's name, " - " and its phone; only the part there is when one is missing.
    QString visitorName() const;
    // None when the company has no e-mail.
    std::optional<QString> visitorEmail() const;
    // The chat page of the build, without the visitor.
    QUrl chatUrl() const;

    Q_INVOKABLE bool open();

signals:
    void visitorChanged();

private:
    QString visitorEmailText() const { return visitorEmail().value_or(QString()); }

    CompanyStore &m_companies;
};

} // namespace brantel
