#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace brantel {

class CompanyStore;

// The support page's live chat with the current company as the visitor: the outside chat page
// of the build, shown in the page's web view, is given the build's account and the visitor in
// its address.
class LiveChat final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString visitorName READ visitorName NOTIFY visitorChanged)
    Q_PROPERTY(QString visitorEmail READ visitorEmailText NOTIFY visitorChanged)
    Q_PROPERTY(QUrl chatPageUrl READ chatPageUrl NOTIFY visitorChanged)
public:
    explicit LiveChat(CompanyStore &companies, QObject *parent = nullptr);

    // The company's name, " - " and its phone; only the part there is when one is missing.
    QString visitorName() const;
    // None when the company has no e-mail.
    std::optional<QString> visitorEmail() const;
    // The chat page of the build, without the visitor.
    QUrl chatUrl() const;
    // The chat page with the query keys "account", "name" and "email" (each only when it has a
    // value).
    QUrl chatPageUrl() const;
    // Readies the web view before the page's chat view loads (platform/WebViews.h).
    Q_INVOKABLE void readyView() const;

signals:
    void visitorChanged();

private:
    QString visitorEmailText() const { return visitorEmail().value_or(QString()); }

    CompanyStore &m_companies;
};

} // namespace brantel
