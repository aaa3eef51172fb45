#pragma once

#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/AddressTypes.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace brantel {

class DefinitionStore;
class MessageStore;

// The caption of an address type as lists and pickers show it; the empty text for none.
QString addressTypeCaption(std::optional<api::AddressTypes> type);

// What the address and contact sections of a form edit: an address builder and a contact
// builder that the owning view model keeps (and may replace), with the countries and cities
// of the reference data. The sections write every change straight into the builders.
class AddressContactEditor final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList countries READ countries NOTIFY definitionsChanged)
    Q_PROPERTY(QVariantList cities READ cities NOTIFY definitionsChanged)
    Q_PROPERTY(QVariantList addressTypes READ addressTypes CONSTANT)
    // Bumped when the owner puts new builders in place, so that sections read them afresh.
    Q_PROPERTY(int revision READ revision NOTIFY buildersReplaced)
public:
    AddressContactEditor(api::AddressBaseDtoBuilder &address,
                         api::ContactInfoBaseDtoBuilder &contact, DefinitionStore &definitions,
                         MessageStore &messages, QObject *parent = nullptr);

    QVariantList countries() const;
    QVariantList cities() const;
    // Each type as { value, caption }, in the order the picker offers them.
    static QVariantList addressTypes();
    int revision() const { return m_revision; }
    void buildersWereReplaced();

    // The address's text fields by wire key; an unknown key reads as null and writes nothing.
    Q_INVOKABLE QVariant addressField(const QString &key);
    Q_INVOKABLE void setAddressField(const QString &key, const QVariant &value);
    // countryId, cityId, districtId and type (its wire value); null when unset.
    Q_INVOKABLE QVariant addressValue(const QString &key);
    // The section is built: a new address belongs to country 1.
    Q_INVOKABLE void prepareAddress();
    // A picked country clears the city and loads that country's cities.
    Q_INVOKABLE void pickCountry(const QVariant &id);
    Q_INVOKABLE void pickCity(const QVariant &id);
    Q_INVOKABLE void pickType(const QVariant &value);

    // The contact's fields by wire key; mainCellPhone also writes cellPhone and mainPhone also
    // writes phone, as the form has one box for each pair.
    Q_INVOKABLE QVariant contactField(const QString &key);
    Q_INVOKABLE void setContactField(const QString &key, const QVariant &value);
    // The section is built: the contact is the primary one, titled "contact".
    Q_INVOKABLE void prepareContact();
    // The contact as the block of a create request, with the web site the section offers: the
    // shared conversion leaves it behind, and what was typed must not be lost.
    api::ContactInfoBaseCreateDtoBuilder contactForCreate();

    // "nativeName (name)", as the country field shows a country.
    Q_INVOKABLE static QString countryText(const QVariant &country);
    Q_INVOKABLE static QString typeCaption(const QVariant &value);

signals:
    void definitionsChanged();
    void buildersReplaced();

private:
    api::AddressBaseDtoBuilder &m_address;
    api::ContactInfoBaseDtoBuilder &m_contact;
    DefinitionStore &m_definitions;
    MessageStore &m_messages;
    int m_revision = 0;
};

} // namespace brantel
