#pragma once

#include "api/records/invoice/TevkifatRatioModel.h"
#include "api/serialization/List.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ApiClient;
class MessageStore;

// The withholding (tevkifat) ratios of the definitions, searched by text, for the item forms'
// picker.
class QuickTevkifatViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString lastSearchKey READ lastSearchKey NOTIFY tevkifatRatioListChanged)
public:
    QuickTevkifatViewModel(ApiClient &api, MessageStore &messages, QObject *parent = nullptr);

    const api::List<api::TevkifatRatioModel> &tevkifatRatioList() const { return m_list; }
    QString lastSearchKey() const { return m_lastSearchKey; }

    // Fetches the whole list and keeps what passes the search; a failure shows its fixed
    // message and passes on, the list unchanged.
    QCoro::Task<> getTevkifatRatios(std::optional<QString> searchText = std::nullopt);

    QString toString() const;

signals:
    void tevkifatRatioListChanged();

private:
    ApiClient &m_api;
    MessageStore &m_messages;
    api::List<api::TevkifatRatioModel> m_list;
    QString m_lastSearchKey;
};

} // namespace brantel
