#pragma once

#include "api/records/invoice/TaxExemptReasonModel.h"
#include "api/serialization/List.h"
#include "net/WorkGeneration.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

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

    // Fetches the whole list, keeps what passes the search and splits it; a failure, or an
    // answer without a list, shows its fixed message and passes on, the lists unchanged. The
    // type is the picker's, unused.
    QCoro::Task<> getTaxEtemptReasons(std::optional<QString> searchText = std::nullopt,
                                      std::optional<int> type = std::nullopt);
    // What a check of a line's reason needs: the whole list as read under the current company.
    // The one held serves; else a read under way is waited for; else it is read now, keeping
    // the last search. A failed read passes on as getTaxEtemptReasons gives it: the check then
    // decides nothing, and its next try reads again.
    QCoro::Task<> readEveryTaxExemptReason();
    // Whether the whole list was read under the current company.
    bool holdsEveryTaxExemptReason() const;

    QString toString() const;

signals:
    void listsChanged();
    // A read of the list ended, whether it answered or failed.
    void readEnded();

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
    // The work generations the held list was read under and the reads under way were sent in.
    std::optional<WorkGeneration> m_everyReadIn;
    std::vector<WorkGeneration> m_readsUnderWay;
};

} // namespace brantel
