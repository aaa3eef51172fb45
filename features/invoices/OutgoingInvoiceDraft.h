#pragma once

#include "api/records/invoice/OutgoingInvoiceCreateDto.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

namespace brantel {

// The outgoing invoice being prepared, shared by the form's steps: the record sent on save and
// what the steps tell each other through it. The receiver step writes the receiver it picked;
// the form reads it when it checks the receiver against the invoice type. The save's status
// tells the page whether it may move on.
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

    const std::optional<std::string> &receiverTaxNumber() const { return m_receiverTaxNumber; }
    bool receiverAbroad() const { return m_receiverAbroad; }
    void setReceiver(std::optional<std::string> taxNumber, bool abroad);

    Status status() const { return m_status; }
    void setStatus(Status status);

signals:
    // The whole record was replaced (a new, updated or repeated invoice).
    void builderReplaced();
    void receiverChanged();
    void statusChanged();

private:
    QString receiverTaxNumberText() const;

    api::OutgoingInvoiceCreateDtoBuilder m_builder;
    std::optional<std::string> m_receiverTaxNumber;
    bool m_receiverAbroad = false;
    Status m_status = Status::Idle;
};

} // namespace brantel
