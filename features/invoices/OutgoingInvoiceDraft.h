#pragma once

#include "api/records/act/ActDto.h"
#include "api/records/invoice/OutgoingInvoiceCreateDto.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace brantel {

// The outgoing invoice being prepared, shared by the form's steps: the record sent on save and
// what the steps tell each other through it. The receiver step writes the receiver it picked;
// the form reads it when it checks the receiver against the invoice type, the despatch picker
// when it looks for the receiver's despatches, and a line's delivery detail when it adds an
// address to the receiver. The header's choices that both the receiver step and the header
// step make are written through this object, so the header's fields follow them. The save's
// status tells the page whether it may move on.
class OutgoingInvoiceDraft final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString receiverTaxNumber READ receiverTaxNumberText NOTIFY receiverChanged)
    Q_PROPERTY(bool receiverAbroad READ receiverAbroad NOTIFY receiverChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
public:
    enum class Status { Idle, Saving, Saved, Failed };
    Q_ENUM(Status)

    explicit OutgoingInvoiceDraft(QObject *parent = nullptr);

    api::OutgoingInvoiceCreateDtoBuilder &builder() { return m_builder; }
    void setBuilder(api::OutgoingInvoiceCreateDtoBuilder builder);

    const std::optional<api::ActDto> &receiver() const { return m_receiver; }
    std::optional<std::string> receiverTaxNumber() const;
    bool receiverAbroad() const { return m_receiverAbroad; }
    void setReceiver(std::optional<api::ActDto> act, bool abroad);
    // The receiver's e-invoice registration as the receiver step found it, and the note it has
    // on it (a registration after the issue date), none without one.
    bool receiverEInvoiceUser() const { return m_receiverEInvoiceUser; }
    const std::optional<QString> &receiverRegistrationNote() const { return m_registrationNote; }
    void setReceiverRegistration(bool eInvoiceUser, std::optional<QString> note);

    // The header's choices, written into the record; each says headerChanged().
    void setScenario(std::optional<api::InvoiceScenarios> scenario);
    void setType(std::optional<api::InvoiceTypes> type);
    void setTemplateId(std::optional<std::string> id);
    void setIssueDate(std::optional<api::DateTime> date);
    void setEArchiveSendingType(std::optional<api::InvoiceEArchiveSendingTypes> type);
    void setCurrency(std::optional<std::int64_t> id, std::optional<double> rate);
    void setCurrencyExchangeRate(std::optional<double> rate);

    Status status() const { return m_status; }
    void setStatus(Status status);

signals:
    // The whole record was replaced (a new, updated or repeated invoice).
    void builderReplaced();
    void receiverChanged();
    // A choice of the header changed (scenario, type, number template, issue date, e-archive
    // sending type, currency or rate).
    void headerChanged();
    void statusChanged();

private:
    QString receiverTaxNumberText() const;

    api::OutgoingInvoiceCreateDtoBuilder m_builder;
    std::optional<api::ActDto> m_receiver;
    bool m_receiverAbroad = false;
    bool m_receiverEInvoiceUser = false;
    std::optional<QString> m_registrationNote;
    Status m_status = Status::Idle;
};

} // namespace brantel
