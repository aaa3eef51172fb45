#pragma once

#include "api/records/invoice/TaxExemptReasonModel.h"
#include "api/serialization/List.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace brantel {

class ApiClient;
class InvoiceStore;
class MessageStore;

// The tax exemption reasons of the definitions, searched by text and split into the lists the
// invoice types Istisna, OzelMatrah and IhracatKayitli offer; the picker shows the list of the
// invoice type selected at the moment it reads it.
class QuickTaxExemptsViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString lastSearchKey READ lastSearchKey NOTIFY listsChanged)
    Q_PROPERTY(QString listName READ listNameText NOTIFY listsChanged)
public:
    QuickTaxExemptsViewModel(ApiClient &api, MessageStore &messages, const InvoiceStore &invoices,
                             QObject *parent = nullptr);

    const api::List<api::TaxExemptReasonModel> &allTaxEtemptReasonsList() const { return m_all; }
    const api::List<api::TaxExemptReasonModel> &istisnaTaxEtemptReasonsList() const
    {
        return m_istisna;
    }
    const api::List<api::TaxExemptReasonModel> &ozelMatrahTaxEtemptReasonsList() const
    {
        return m_ozelMatrah;
    }
    const api::List<api::TaxExemptReasonModel> &ihracTaxEtemptReasonsList() const
    {
        return m_ihrac;
    }
    QString lastSearchKey() const { return m_lastSearchKey; }
    // The whole list of the last load, whatever its search kept: what a line's reason is
    // checked against.
    const api::List<api::TaxExemptReasonModel> &everyTaxExemptReason() const { return m_every; }

    // Computed from the selected invoice type.
    api::List<api::TaxExemptReasonModel> taxEtemptReasonsList() const;
    std::optional<QString> listName() const;

    // Fetches the whole list, keeps what passes the search and splits it; a failure shows its
    // fixed message and passes on, the lists unchanged. The type is the picker's, unused.
    QCoro::Task<> getTaxEtemptReasons(std::optional<QString> searchText = std::nullopt,
                                      std::optional<int> type = std::nullopt);

    QString toString() const;

signals:
    void listsChanged();

private:
    QString listNameText() const { return listName().value_or(QString()); }

    ApiClient &m_api;
    MessageStore &m_messages;
    const InvoiceStore &m_invoices;
    api::List<api::TaxExemptReasonModel> m_every;
    api::List<api::TaxExemptReasonModel> m_all;
    api::List<api::TaxExemptReasonModel> m_istisna;
    api::List<api::TaxExemptReasonModel> m_ozelMatrah;
    api::List<api::TaxExemptReasonModel> m_ihrac;
    QString m_lastSearchKey;
};

} // namespace brantel
