#include "features/company/AddressContactEditor.h"

#include "api/records/act/AddressConversions.h"
#include "api/records/framework/DistrictModel.h"
#include "features/definitions/DefinitionStore.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/BuilderTextFields.h"
#include "ui_kit/forms/PageValues.h"

#include <QVariantMap>

namespace brantel {

namespace {

const BuilderTextFields<api::AddressBaseDtoBuilder> &addressTextFields()
{
    using B = api::AddressBaseDtoBuilder;
    static const BuilderTextFields<B> fields {
        {"districtOther", &B::districtOther, &B::setDistrictOther},
        {"street", &B::street, &B::setStreet},
        {"buildingNumber", &B::buildingNumber, &B::setBuildingNumber},
        {"buildingName", &B::buildingName, &B::setBuildingName},
        {"room", &B::room, &B::setRoom},
        {"floor", &B::floor, &B::setFloor},
        {"postalZone", &B::postalZone, &B::setPostalZone},
        {"note", &B::note, &B::setNote},
    };
    return fields;
}

const BuilderTextFields<api::ContactInfoBaseDtoBuilder> &contactTextFields()
{
    using B = api::ContactInfoBaseDtoBuilder;
    static const BuilderTextFields<B> fields {
        {"firstName", &B::firstName, &B::setFirstName},
        {"lastName", &B::lastName, &B::setLastName},
        {"email", &B::email, &B::setEmail},
        {"website", &B::website, &B::setWebsite},
        {"mainCellPhone", &B::mainCellPhone, &B::setMainCellPhone},
        {"cellPhone", &B::cellPhone, &B::setCellPhone},
        {"mainPhone", &B::mainPhone, &B::setMainPhone},
        {"phone", &B::phone, &B::setPhone},
    };
    return fields;
}

std::optional<api::AddressTypes> addressTypeOf(const QVariant &value)
{
    const std::optional<std::int64_t> wire = idOf(value);
    if (!wire)
        return std::nullopt;
    for (auto type :
         {api::AddressTypes::Invoice, api::AddressTypes::Delivery, api::AddressTypes::Contact})
        if (std::int64_t(type) == *wire)
            return type;
    return std::nullopt;
}

} // namespace

QString addressTypeCaption(std::optional<api::AddressTypes> type)
{
    if (!type)
        return {};
    switch (*type) {
    case api::AddressTypes::Invoice:
        return QStringLiteral("Fatura/Irsaliye");
    case api::AddressTypes::Delivery:
        return QStringLiteral("Teslimat/Sevkiyat");
    case api::AddressTypes::Contact:
        return QStringLiteral("Iletisim");
    }
    return {};
}

AddressContactEditor::AddressContactEditor(api::AddressBaseDtoBuilder &address,
                                           api::ContactInfoBaseDtoBuilder &contact,
                                           DefinitionStore &definitions, MessageStore &messages,
                                           QObject *parent)
    : QObject(parent)
    , m_address(address)
    , m_contact(contact)
    , m_definitions(definitions)
    , m_messages(messages)
{
    connect(&m_definitions, &DefinitionStore::definitionsChanged, this,
            &AddressContactEditor::definitionsChanged);
}

QVariantList AddressContactEditor::countries() const
{
    QVariantList items;
    for (const auto &country : m_definitions.countries())
        items.append(QVariantMap {{"id", optionalId(country.id())},
                                  {"name", textOr(country.name())},
                                  {"nativeName", textOr(country.nativeName())}});
    return items;
}

QVariantList AddressContactEditor::cities() const
{
    QVariantList items;
    for (const auto &city : m_definitions.cities()) {
        QVariantList districts;
        if (const auto &list = city.districts())
            for (const auto &district : *list)
                districts.append(QVariantMap {{"id", optionalId(district.id())},
                                              {"name", textOr(district.name())}});
        items.append(QVariantMap {{"id", optionalId(city.id())},
                                  {"name", textOr(city.name())},
                                  {"districts", districts}});
    }
    return items;
}

QVariantList AddressContactEditor::addressTypes()
{
    QVariantList items;
    for (auto type :
         {api::AddressTypes::Invoice, api::AddressTypes::Delivery, api::AddressTypes::Contact})
        items.append(QVariantMap {{"value", qint64(type)}, {"caption", addressTypeCaption(type)}});
    return items;
}

void AddressContactEditor::buildersWereReplaced()
{
    ++m_revision;
    emit buildersReplaced();
}

QVariant AddressContactEditor::addressField(const QString &key)
{
    return addressTextFields().get(m_address, key);
}

void AddressContactEditor::setAddressField(const QString &key, const QVariant &value)
{
    addressTextFields().set(m_address, key, value);
}

QVariant AddressContactEditor::addressValue(const QString &key)
{
    if (key == u"countryId")
        return optionalId(m_address.countryId());
    if (key == u"cityId")
        return optionalId(m_address.cityId());
    if (key == u"districtId")
        return optionalId(m_address.districtId());
    if (key == u"type") {
        const std::optional<api::AddressTypes> type = m_address.type();
        return type ? QVariant(qint64(*type)) : QVariant();
    }
    return {};
}

void AddressContactEditor::prepareAddress()
{
    if (!m_address.countryId())
        m_address.setCountryId(1);
}

void AddressContactEditor::pickCountry(const QVariant &id)
{
    const std::optional<std::int64_t> countryId = idOf(id);
    if (!countryId)
        return;
    m_address.setCountryId(countryId).setCityId(std::nullopt);
    runAction(m_messages, m_definitions.getCountryDetail(*countryId));
}

void AddressContactEditor::pickCity(const QVariant &id)
{
    if (const std::optional<std::int64_t> cityId = idOf(id))
        m_address.setCityId(cityId);
}

void AddressContactEditor::pickType(const QVariant &value)
{
    if (const std::optional<api::AddressTypes> type = addressTypeOf(value))
        m_address.setType(type);
}

QVariant AddressContactEditor::contactField(const QString &key)
{
    return contactTextFields().get(m_contact, key);
}

void AddressContactEditor::setContactField(const QString &key, const QVariant &value)
{
    if (!contactTextFields().set(m_contact, key, value))
        return;
    if (key == u"mainCellPhone")
        contactTextFields().set(m_contact, QStringLiteral("cellPhone"), value);
    else if (key == u"mainPhone")
        contactTextFields().set(m_contact, QStringLiteral("phone"), value);
}

void AddressContactEditor::prepareContact()
{
    m_contact.setTitle(std::string("contact")).setIsPrimaryContact(true);
}

api::ContactInfoBaseCreateDtoBuilder AddressContactEditor::contactForCreate()
{
    api::ContactInfoBaseCreateDtoBuilder contact = api::toContactInfoBaseCreateDto(m_contact);
    contact.setWebsite(m_contact.website());
    return contact;
}

QString AddressContactEditor::countryText(const QVariant &country)
{
    const QVariantMap map = country.toMap();
    return map.value("nativeName").toString() + QStringLiteral(" (") + map.value("name").toString()
        + QStringLiteral(")");
}

QString AddressContactEditor::typeCaption(const QVariant &value)
{
    return addressTypeCaption(addressTypeOf(value));
}

} // namespace brantel
