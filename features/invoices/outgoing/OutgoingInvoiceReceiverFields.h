#pragma once

#include "api/records/act/ActCreateDto.h"
#include "forms/act/ActForm.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

namespace brantel {

// What the receiver step's fields show, as its page binds them: the act's own fields (tax
// number, names, title, tax office) on the act's form, and the texts of a locked act's name,
// the invoice and delivery addresses, the PK alias and the country. An edit on the page goes
// into the receiver's act (a locked act's name is its title); a typed invoice address is told
// to the step. What the step shows goes in through show…(), which writes nothing: the step has
// put the same values into its records.
class OutgoingInvoiceReceiverFields final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::ActForm *act READ act CONSTANT)
    Q_PROPERTY(QString lockedName READ lockedName WRITE setLockedName NOTIFY textsChanged)
    Q_PROPERTY(
        QString invoiceAddress READ invoiceAddress WRITE setInvoiceAddress NOTIFY textsChanged)
    Q_PROPERTY(QString deliveryAddress READ deliveryAddress NOTIFY textsChanged)
    Q_PROPERTY(QString pkAlias READ pkAlias NOTIFY textsChanged)
    Q_PROPERTY(QString country READ country NOTIFY textsChanged)
public:
    explicit OutgoingInvoiceReceiverFields(api::ActCreateDtoBuilder &receiver,
                                           QObject *parent = nullptr);

    forms::ActForm *act() { return &m_act; }
    QString lockedName() const { return m_lockedName; }
    void setLockedName(const QString &text);
    QString invoiceAddress() const { return m_invoiceAddress; }
    void setInvoiceAddress(const QString &text);
    QString deliveryAddress() const { return m_deliveryAddress; }
    QString pkAlias() const { return m_pkAlias; }
    QString country() const { return m_country; }

    // The act's fields of `shown`; its other fields stay off the form.
    void showAct(api::ActCreateDtoBuilder &shown);
    void showLockedName(const std::optional<std::string> &name);
    void showInvoiceAddress(const std::optional<std::string> &address);
    void showDeliveryAddress(const std::optional<std::string> &address);
    void showPkAlias(const std::optional<std::string> &alias);
    void showCountry(const QString &country);
    // Every field empty.
    void clear();

signals:
    void textsChanged();
    // The page typed the invoice address.
    void invoiceAddressTyped(std::optional<std::string> address);

private:
    void setText(QString &text, const QString &value);

    api::ActCreateDtoBuilder &m_receiver;
    forms::ActForm m_act;
    QString m_lockedName;
    QString m_invoiceAddress;
    QString m_deliveryAddress;
    QString m_pkAlias;
    QString m_country;
    // Set while show…() fills the form, so that the fill writes nothing back.
    bool m_showing = false;
};

} // namespace brantel
