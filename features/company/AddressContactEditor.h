#pragma once

#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/AddressTypes.h"
#include "api/records/framework/ContactInfoBaseCreateDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"
#include "forms/framework/AddressForm.h"
#include "forms/framework/ContactForm.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace brantel {

class DefinitionStore;
class FormSaveGate;
class MessageStore;

// The caption of an address type as lists and pickers show it; the empty text for none.
QString addressTypeCaption(std::optional<api::AddressTypes> type);

// What the address and contact sections of a form edit: an address and a contact form over
// the address builder and the contact builder that the owning view model keeps (and may
// replace), with the countries and cities of the reference data. Every edit of a form goes
// straight into its builder. The owner's save gate, when given, tells its openings apart: a
// look-up's failure on one is not told on the next.
class AddressContactEditor final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList countries READ countries NOTIFY definitionsChanged)
    Q_PROPERTY(QVariantList cities READ cities NOTIFY definitionsChanged)
    Q_PROPERTY(QVariantList addressTypes READ addressTypes CONSTANT)
    Q_PROPERTY(brantel::forms::AddressForm *address READ address CONSTANT)
    Q_PROPERTY(brantel::forms::ContactForm *contact READ contact CONSTANT)
public:
    AddressContactEditor(api::AddressBaseDtoBuilder &address,
                         api::ContactInfoBaseDtoBuilder &contact, DefinitionStore &definitions,
                         MessageStore &messages, const FormSaveGate *openings = nullptr,
                         QObject *parent = nullptr);

    QVariantList countries() const;
    QVariantList cities() const;
    // Each type as { value, caption }, in the order the picker offers them.
    static QVariantList addressTypes();
    forms::AddressForm *address() { return &m_addressForm; }
    forms::ContactForm *contact() { return &m_contactForm; }
    // The owner put new builders in place or wrote into them: the forms show them.
    void buildersWereReplaced();

    // The section is built: a new address belongs to country 1.
    Q_INVOKABLE void prepareAddress();
    // A picked country clears the city and loads that country's cities; an empty pick does
    // nothing.
    Q_INVOKABLE void pickCountry(const QVariant &id);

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

private:
    api::AddressBaseDtoBuilder &m_address;
    api::ContactInfoBaseDtoBuilder &m_contact;
    DefinitionStore &m_definitions;
    MessageStore &m_messages;
    const FormSaveGate *m_openings;
    forms::AddressForm m_addressForm;
    forms::ContactForm m_contactForm;
    // The forms are being loaded from the builders: their signals are no edits.
    bool m_loading = false;
};

} // namespace brantel
