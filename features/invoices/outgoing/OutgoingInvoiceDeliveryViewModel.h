#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace brantel {

class DefinitionStore;
class OutgoingInvoiceViewModel;

// The invoice-level delivery of an export invoice, kept in the draft: its date, term, insurance
// and carriage values as the header's delivery section binds them. A loaded or replaced draft
// shows without a push; a typed value stays as typed while the draft keeps its number.
class OutgoingInvoiceDeliveryViewModel final : public QObject
{
    Q_OBJECT
    // The delivery date as "dd/MM/yyyy HH:mm"; now when the draft has none yet.
    Q_PROPERTY(QString dateText READ dateText NOTIFY deliveryChanged)
    // The chosen term as "code - name"; empty when none or not among the definitions.
    Q_PROPERTY(QString termText READ termText NOTIFY deliveryChanged)
    Q_PROPERTY(
        QString insuranceText READ insuranceText WRITE setInsuranceText NOTIFY insuranceTextChanged)
    Q_PROPERTY(
        QString carriageText READ carriageText WRITE setCarriageText NOTIFY carriageTextChanged)
public:
    OutgoingInvoiceDeliveryViewModel(const DefinitionStore &definitions,
                                     OutgoingInvoiceViewModel &outgoing, QObject *parent = nullptr);

    QString dateText() const;
    QString termText() const;
    QString insuranceText() const;
    // An empty or unreadable text is 0 in the draft.
    void setInsuranceText(const QString &text);
    QString carriageText() const;
    void setCarriageText(const QString &text);

    // The date picker's start: the kept date, else now; a picked moment is kept.
    Q_INVOKABLE QDateTime dateValue() const;
    Q_INVOKABLE void pickDate(const QDateTime &picked);
    // A term of the definitions, by its id.
    Q_INVOKABLE void chooseTerm(const QVariant &id);

signals:
    void deliveryChanged();
    void insuranceTextChanged();
    void carriageTextChanged();

private:
    // The draft was replaced: the typed values go, the draft's show.
    void showDraft();

    const DefinitionStore &m_definitions;
    OutgoingInvoiceViewModel &m_outgoing;
    std::optional<QString> m_insuranceText;
    std::optional<QString> m_carriageText;
};

} // namespace brantel
