/*
 * Holds seven text fields about the supplier and tells the page when one changes. The setters and
 * clear() go through write(), which compares before it stores, so the fields share one change
 * signal and a repeated value stays silent. Nothing is checked or trimmed here: a value is kept as
 * it was given.
 */
#pragma once

#include <QObject>
#include <QString>

namespace brantel {

// The supplier's fields of the incoming invoice form, filled from the chosen act or from the
// stored invoice's act name; the page may edit them.
class IncomingInvoiceBuyer final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString vknTckn READ vknTckn WRITE setVknTckn NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString surname READ surname WRITE setSurname NOTIFY changed)
    Q_PROPERTY(QString taxOffice READ taxOffice WRITE setTaxOffice NOTIFY changed)
    // The chosen address of the act, else its full address.
    Q_PROPERTY(QString receiverAddressInfo READ receiverAddressInfo WRITE setReceiverAddressInfo
                   NOTIFY changed)
    // The act's own address.
    Q_PROPERTY(
        QString buyerAddressInfo READ buyerAddressInfo WRITE setBuyerAddressInfo NOTIFY changed)
public:
    using QObject::QObject;

    QString vknTckn() const { return m_vknTckn; }
    QString title() const { return m_title; }
    QString name() const { return m_name; }
    QString surname() const { return m_surname; }
    QString taxOffice() const { return m_taxOffice; }
    QString receiverAddressInfo() const { return m_receiverAddress; }
    QString buyerAddressInfo() const { return m_buyerAddress; }

    void setVknTckn(const QString &value) { write(m_vknTckn, value); }
    void setTitle(const QString &value) { write(m_title, value); }
    void setName(const QString &value) { write(m_name, value); }
    void setSurname(const QString &value) { write(m_surname, value); }
    void setTaxOffice(const QString &value) { write(m_taxOffice, value); }
    void setReceiverAddressInfo(const QString &value) { write(m_receiverAddress, value); }
    void setBuyerAddressInfo(const QString &value) { write(m_buyerAddress, value); }

    // Empties the fields one by one, so changed() fires once for each field that held text: with
    // only a title and a name set it fires twice, and a listener on the first signal still reads
    // the old name.
    Q_INVOKABLE void clear()
    {
        for (QString *field : {&m_vknTckn, &m_title, &m_name, &m_surname, &m_taxOffice,
                               &m_receiverAddress, &m_buyerAddress})
            write(*field, QString());
    }

    QString toString() const
    {
        return QStringList {m_vknTckn,   m_title,           m_name,        m_surname,
                            m_taxOffice, m_receiverAddress, m_buyerAddress}
            .join(u'|');
    }

signals:
    void changed();

private:
    // The field must be one of this object's own members, since it is overwritten in place. The
    // comparison keeps a binding that writes back the value it just read from setting off another
    // round of signals. The value is stored before the signal, so listeners read the new one.
    void write(QString &field, const QString &value)
    {
        if (field == value)
            return;
        field = value;
        emit changed();
    }

    QString m_vknTckn;
    QString m_title;
    QString m_name;
    QString m_surname;
    QString m_taxOffice;
    QString m_receiverAddress;
    QString m_buyerAddress;
};

} // namespace brantel
