/*
 * Keeps an address form and a contact form in step with two builders that belong to the owner, and
 * turns reference data into lists for the pickers. Form edits flow into the builders. Whatever the
 * owner writes into the builders has to be brought back with buildersWereReplaced. The flag
 * m_loading separates such a reload from typing, so that the phone slots stay quiet. The builders,
 * the stores and the gate are held by reference or pointer and must outlive the editor.
 */
#include "features/company/AddressContactEditor.h"

#include "api/records/act/AddressConversions.h"
#include "api/records/framework/DistrictModel.h"
#include "features/definitions/DefinitionStore.h"
#include "shell/ActionRunner.h"
#include "shell/FormSaveGate.h"
#include "shell/MessageStore.h"
#include "shell/OpeningRead.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/PageValues.h"

#include <QPointer>
#include <QScopedValueRollback>
#include <QVariantMap>

namespace brantel {

namespace {

// Compares the id with the number of each offered type instead of casting it, so a number that
// belongs to none of the three gives no type, not an invalid enum value.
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
    // Reached by a value outside the named members, which a cast can produce; it gets the same
    // empty text as no type.
    return {};
}

AddressContactEditor::AddressContactEditor(api::AddressBaseDtoBuilder &address,
                                           api::ContactInfoBaseDtoBuilder &contact,
                                           DefinitionStore &definitions, MessageStore &messages,
                                           const FormSaveGate *openings, QObject *parent)
    : QObject(parent)
    , m_address(address)
    , m_contact(contact)
    , m_definitions(definitions)
    , m_messages(messages)
    , m_openings(openings)
{
    connect(&m_definitions, &DefinitionStore::definitionsChanged, this,
            &AddressContactEditor::definitionsChanged);
    // Wired before the phone slots below. Those read the new number back from the builder, and Qt
    // runs slots in the order they were connected.
    writeEditsInto(m_addressForm, m_address);
    writeEditsInto(m_contactForm, m_contact);
    // The form has one box for each pair of phones.
    connect(&m_contactForm, &forms::ContactForm::mainCellPhoneChanged, this, [this] {
        // Without the check, loading a contact whose cellPhone differs from its mainCellPhone
        // would overwrite the first with the second, though nobody typed anything.
        if (!m_loading)
            m_contact.setCellPhone(m_contact.mainCellPhone());
    });
    connect(&m_contactForm, &forms::ContactForm::mainPhoneChanged, this, [this] {
        if (!m_loading)
            m_contact.setPhone(m_contact.mainPhone());
    });
    // The first fill comes last, when the connections stand and m_loading can hold the phone slots
    // back.
    buildersWereReplaced();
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
        // A city may come without a district list; its entry then carries an empty list, so a
        // reader finds the key either way.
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
    // Put back to its former value when the function is left, by an exception too, so later typing
    // counts as an edit again.
    const QScopedValueRollback loading(m_loading, true);
    m_addressForm.load(m_address);
    m_contactForm.load(m_contact);
}

void AddressContactEditor::prepareAddress()
{
    // A default only: an address that already has a country keeps it. It goes into the builder
    // first and the reload then shows it.
    if (!m_address.countryId())
        m_address.setCountryId(1);
    const QScopedValueRollback loading(m_loading, true);
    m_addressForm.load(m_address);
}

void AddressContactEditor::pickCountry(const QVariant &id)
{
    const std::optional<std::int64_t> countryId = idOf(id);
    if (!countryId)
        return;
    // Set through the form, not the builder, so the fields show the change and it travels the same
    // way as a typed edit. The city goes because it belonged to the country picked before.
    m_addressForm.setCountryId(qint64(*countryId));
    m_addressForm.setCityId(QVariant());
    // The cities are the last pick's (the store keeps the last country asked for); a failure
    // is told on the form it was picked on only.
    const auto stands
        = [self = QPointer<AddressContactEditor>(this),
           opening = m_openings ? std::optional(m_openings->opening()) : std::nullopt] {
              // Without a gate there is no opening to compare, and the living editor alone
              // decides.
              return self && (!opening || opening->isCurrent());
          };
    runAction(m_messages, readOfOpening(stands, m_definitions.getCountryDetail(*countryId)));
}

void AddressContactEditor::prepareContact()
{
    m_contact.setTitle(std::string("contact")).setIsPrimaryContact(true);
}

api::ContactInfoBaseCreateDtoBuilder AddressContactEditor::contactForCreate()
{
    api::ContactInfoBaseCreateDtoBuilder contact = api::toContactInfoBaseCreateDto(m_contact);
    // Has to follow the conversion, which creates the object that is written to here.
    contact.setWebsite(m_contact.website());
    return contact;
}

QString AddressContactEditor::countryText(const QVariant &country)
{
    // Reads the keys that countries() writes: nativeName "Deutschland" and name "Germany" give
    // "Deutschland (Germany)". A value that is no map reads as an empty one and gives " ()".
    const QVariantMap map = country.toMap();
    return map.value("nativeName").toString() + QStringLiteral(" (") + map.value("name").toString()
        + QStringLiteral(")");
}

QString AddressContactEditor::typeCaption(const QVariant &value)
{
    return addressTypeCaption(addressTypeOf(value));
}

} // namespace brantel
