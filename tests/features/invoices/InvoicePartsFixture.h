/*
 * Sets up the receiver step of an outgoing invoice with canned backend answers and gives tests
 * form fields in which they can read what the view models show. The JSON builders make the
 * entries, the answer methods of the fixture register them under the paths the app asks for, and a
 * test may call these again to change an answer before it acts. FormFields stands in for a page:
 * it registers fields with a form, and the two bind functions tie them to the properties of the
 * header or receiver step. The builders and the fixture agree on the ids a1 and c1, which ties
 * acts, addresses and company together.
 */
#pragma once

#include "features/definitions/DefinitionStore.h"
#include "features/invoices/outgoing/InvoiceHeaderStepModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"
#include "tests/features/invoices/InvoiceFixture.h"
#include "ui_kit/forms/FormField.h"

#include "api/records/company/InvoiceSvcProviderActivationDto.h"
#include "api/records/company/InvoiceSvcProviderRegistrationWithActivationsDto.h"

#include <QVariant>

#include <map>
#include <memory>

namespace brantel::test {

// An act of a list or id answer; `extra` adds fields.
inline QString actJson(const char *id, const char *vkn, const QString &extra = {})
{
    // `extra` is placed directly behind the last value, so it has to begin with a comma:
    // ,"note":"x" yields "isDisabled":false,"note":"x"}. Left out, it adds nothing and the object
    // simply closes.
    return QStringLiteral(R"({"id":"%1","vknTckn":"%2","type":30,"companyId":"c1",)"
                          R"("title":"Güneş Yapı","legalName":"Güneş Yapı Ltd. Şti.",)"
                          R"("taxOfficeName":"Kadıköy","countryId":1,"mainCurrencyId":949,)"
                          R"("isAbroadCustomer":false,"isLocked":false,"isDisabled":false%3})")
        .arg(id, vkn, extra);
}

// The act is fixed to a1, the id that act() gives out. Placeholders are filled by number and not
// by position, so id and street take %1 and %2 although %3 stands before %2 in the text. In
// answerAddresses, type 10 belongs to the invoice list and 20 to the delivery list.
inline QString addressJson(const char *id, const char *street, int type = 10)
{
    return QStringLiteral(R"({"id":"%1","actId":"a1","type":%3,"countryId":1,"cityId":34,)"
                          R"("street":"%2"})")
        .arg(id, street)
        .arg(type);
}

// The fields of a form as a page would register them, so that what the view models write
// can be read back.
class FormFields
{
public:
    // The form is kept by reference and has to outlive this object, whose destructor still calls
    // it.
    FormFields(FormHelper &form, std::initializer_list<const char *> names)
        : m_form(form)
    {
        // Each field has its name before it is attached, and the form is mounted once the whole
        // set is attached. The names must differ, as the map holds one field for each.
        for (const char *name : names) {
            auto field = std::make_unique<FormField>();
            field->setName(QString::fromLatin1(name));
            field->attach(&form);
            m_fields.emplace(name, std::move(field));
        }
        form.mount();
    }
    // The fields are taken out of the form here, before the map destroys them; otherwise the form
    // would be left with pointers to deleted fields.
    ~FormFields()
    {
        m_form.unmount();
        for (auto &[name, field] : m_fields)
            m_form.unregisterField(field.get());
    }
    // A name that was not given to the constructor makes at() throw std::out_of_range, so a
    // misspelt field ends the test instead of reading as empty.
    QVariant value(const char *name) const { return m_fields.at(name)->value(); }
    void set(const char *name, const QVariant &value) { m_fields.at(name)->setValueAsTyped(value); }
    // Binds the field as a page binds it: it shows the property and follows it.
    template<class Source, class Signal>
    void bind(const char *name, Source &source, Signal notify, const char *property)
    {
        // The plain pointer is enough for the lambda: the field is also the context object of the
        // connection, so Qt drops the connection when either the field or the source is destroyed.
        // The property name is kept as a pointer and must live as long as the connection, which
        // string literals do.
        FormField *field = m_fields.at(name).get();
        // An unset text is no value.
        const auto read = [field, &source, property] {
            // Null and empty differ here: QString() becomes an invalid QVariant, meaning no value,
            // while a text that was set to "" is passed on as an empty text. A property name that
            // the source does not have also reads as an invalid QVariant, without an error.
            const QVariant value = source.property(property);
            const bool unset
                = value.metaType() == QMetaType::fromType<QString>() && value.toString().isNull();
            field->setInitialValue(unset ? QVariant() : value);
        };
        // Read once before the field starts, so that it starts with the current value; from then
        // on each notification reads the property again.
        read();
        field->start();
        QObject::connect(&source, notify, field, read);
    }

private:
    FormHelper &m_form;
    std::map<std::string, std::unique_ptr<FormField>> m_fields;
};

// The header step's fields among `fields`, bound to the step's texts as its page binds them.
inline void bindHeaderFields(FormFields &fields, InvoiceHeaderStepModel &header,
                             std::initializer_list<const char *> names)
{
    // Maps the field names of the page to the text properties of the step. They share the one
    // signal `changed`, so a change to any of them makes every bound field read its property
    // again. A name missing from the map throws at the lookup below.
    static const std::map<std::string, const char *> properties {
        {"invoice_issue_date", "issueDateText"},
        {"product_and_services_warehouse", "warehouseText"},
        {"invoice_currency", "currencyText"},
        {"invoice_currex", "rateText"},
        {"invoice_scenarios", "scenarioText"},
        {"invoice_type", "typeText"},
        {"invoice_doc_no_template", "docNoTemplateText"},
        {"invoice_earchive_sending_type", "eArchiveSendingTypeText"},
        {"invoice_sgk_doc_type", "sgkDocTypeText"},
    };
    for (const char *name : names)
        fields.bind(name, header, &InvoiceHeaderStepModel::changed, properties.at(name));
}

// The receiver step's fields among `fields`, bound to what the step shows as its page binds them.
inline void bindReceiverFields(FormFields &fields, OutgoingInvoiceReceiverFields &shown,
                               std::initializer_list<const char *> names)
{
    using F = forms::ActForm;
    using Text = OutgoingInvoiceReceiverFields;
    for (const char *name : names) {
        // Copied into a std::string so that == compares the characters; on two const char pointers
        // it would compare addresses.
        const std::string key = name;
        // The first five names follow the act form, each with a signal of its own, and the rest
        // follow the step's texts through the shared textsChanged. The act form is looked up at
        // binding time, so the field stays with that object. A name that matches no branch is
        // skipped and its field remains unbound.
        if (key == "vkntckn")
            fields.bind(name, *shown.act(), &F::vknTcknChanged, "vknTckn");
        else if (key == "title")
            fields.bind(name, *shown.act(), &F::titleChanged, "title");
        else if (key == "name")
            fields.bind(name, *shown.act(), &F::nameChanged, "name");
        else if (key == "surname")
            fields.bind(name, *shown.act(), &F::surnameChanged, "surname");
        else if (key == "tax_office")
            fields.bind(name, *shown.act(), &F::taxOfficeNameChanged, "taxOfficeName");
        else if (key == "locked_act_full_name")
            fields.bind(name, shown, &Text::textsChanged, "lockedName");
        else if (key == "receiver_address_info")
            fields.bind(name, shown, &Text::textsChanged, "invoiceAddress");
        else if (key == "receiver_delivery_address")
            fields.bind(name, shown, &Text::textsChanged, "deliveryAddress");
        else if (key == "receiver_pk")
            fields.bind(name, shown, &Text::textsChanged, "pkAlias");
        else if (key == "country")
            fields.bind(name, shown, &Text::textsChanged, "country");
    }
}

// The receiver step against the fake backend: company c1 with an activated e-invoice
// registration, Turkey and Germany as countries, and answers for a selection of act a1.
class InvoicePartsFixture : public InvoiceFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, since the lines after it use the backend and the services.
        InvoiceFixture::SetUp();
        answerEditorLoads();
        setRegistration(true);
        backend.onJson("GET", "/api/app/definitions/countries",
                       R"([{"id":1,"name":"Turkey","nativeName":"Türkiye"},)"
                       R"({"id":49,"name":"Germany","nativeName":"Deutschland"}])");
        // Awaited so that the countries are loaded before a test begins; the answer has to be
        // registered by then.
        test::awaitTask(definitions().getCountries());
        // One address of each kind, so a test can tell from the street which list a shown address
        // came from.
        answerAddresses({addressJson("ad1", "Bağdat Cd. 5")}, {addressJson("dl1", "Depo", 20)});
        backend.onJson("GET", "/api/app/act-contact/*", listJson({}));
        // No registered users and no aliases by default; a test that needs them registers its own
        // lists.
        answerGibUsers({});
        answerAliases({});
        // Each scenario brings its own list of types, so changing the scenario changes the choice:
        // 10 allows 10, 20 and 70, whereas 200 allows just 10.
        answerScenarios(R"([{"scenario":{"id":10},"types":[{"id":10},{"id":20},{"id":70}]},)"
                        R"({"scenario":{"id":100},"types":[{"id":10},{"id":60}]},)"
                        R"({"scenario":{"id":200},"types":[{"id":10}]}])");
        // The templates valid for an act and those of the company have separate paths and separate
        // answers. The prefixes EAR and KGT show which of the two a document number was taken
        // from.
        answerTemplates(
            R"([{"id":"t-ea","name":"e-Arşiv","docNoPrefix":"EAR","type":30,"isDefault":true}])");
        backend.onJson(
            "GET", "/api/app/company-invoice-template",
            pagedJson({R"({"id":"t-paper","name":"Kağıt","docNoPrefix":"KGT","type":10})"}));
        backend.onJson("PUT", "/api/app/act/act",
                       R"({"status":{"success":true},"data":{"id":"a1"}})");
        // A fixed issue date keeps the results independent of the day on which the tests run.
        outgoing().outgoingInvoiceDraftBuilder().setIssueDate(api::DateTime::utc(2026, 12, 10, 9));
    }

    DefinitionStore &definitions() { return locator.get<DefinitionStore>(); }
    OutgoingInvoiceReceiverViewModel &receiver()
    {
        return locator.get<OutgoingInvoiceReceiverViewModel>();
    }
    // Returns the view model's own builder by reference, so what a test sets here changes the
    // draft that the step works on.
    api::OutgoingInvoiceCreateDtoBuilder &draft()
    {
        return outgoing().outgoingInvoiceDraftBuilder();
    }

    // Writes to the company store directly, without a request. With true the list holds reg-1 with
    // a single activation of type Invoice; with false it is empty, which replaces the registration
    // made in SetUp.
    void setRegistration(bool eInvoice)
    {
        std::vector<api::InvoiceSvcProviderRegistrationWithActivationsDto> list;
        if (eInvoice) {
            api::InvoiceSvcProviderActivationDtoBuilder activation;
            activation.setType(api::InvoiceSvcProviderActivationTypes::Invoice);
            api::InvoiceSvcProviderRegistrationWithActivationsDtoBuilder registration;
            registration.setId(std::string("reg-1"));
            registration.setActivations(api::ListBuilder<api::InvoiceSvcProviderActivationDto>(
                api::List<api::InvoiceSvcProviderActivationDto>(std::vector {activation.build()})));
            list.push_back(registration.build());
        }
        companies().setInvoiceSvcProviderRegistrationWithActivations(
            api::List<api::InvoiceSvcProviderRegistrationWithActivationsDto>(list));
    }
    void answerAddresses(const QStringList &invoice, const QStringList &delivery = {})
    {
        // One path serves both kinds, so the handler picks by the `type` query: 10 gets the
        // invoice addresses, 20 the delivery ones, and another or absent type an empty list. The
        // lists are captured by value because the handler runs after this method has returned.
        backend.on("GET", "/api/app/act-address",
                   [invoice, delivery](const FakeBackend::Request &r) {
                       const QString type = r.query.queryItemValue("type");
                       return FakeBackend::json(listJson(type == "10"       ? invoice
                                                             : type == "20" ? delivery
                                                                            : QStringList()));
                   });
    }
    void answerGibUsers(const QStringList &users)
    {
        backend.onJson("POST", "/api/app/gib-user/search-user", listJson(users));
    }
    void answerAliases(const QStringList &aliases)
    {
        backend.onJson("GET", "/api/app/gib-user/gib-user-alias", listJson(aliases));
    }
    // The text is pasted in as it is and must be a complete JSON value: [] gives
    // {"status":{"success":true},"data":[]}. The path ends in a wildcard, so the same answer
    // serves whichever act is asked for.
    void answerScenarios(const char *json)
    {
        backend.onJson("GET", "/api/app/act-query/*",
                       QByteArray(R"({"status":{"success":true},"data":)") + json + "}");
    }
    void answerTemplates(const char *json)
    {
        backend.onJson("GET", "/api/app/company-invoice-template/valid-templates-for-act",
                       QByteArray(R"({"status":{"success":true},"data":)") + json + "}");
    }
    // The defaults describe an unlocked domestic customer in country 1, Turkey in the answer from
    // SetUp. Passing std::nullopt leaves a field unset, which differs from false or 0. For a
    // customer in Germany, abroad would be true and countryId 49. The vkn must not be null, since
    // a std::string is built from it.
    static api::ActDto act(const char *vkn = "1234567890",
                           std::optional<api::InvoiceScenarios> scenario
                           = api::InvoiceScenarios::EArsiv,
                           std::optional<bool> abroad = false, std::optional<bool> locked = false,
                           std::optional<std::string> fullAddress = std::nullopt,
                           std::optional<std::int64_t> countryId = 1)
    {
        api::ActDtoBuilder builder;
        builder.setId(std::string("a1"))
            .setVknTckn(std::string(vkn))
            .setType(api::ActTypes::CustomerAndSupplier)
            .setCompanyId(std::string("c1"))
            .setTitle(std::string("Güneş Yapı"))
            .setLegalName(std::string("Güneş Yapı Ltd. Şti."))
            .setTaxOfficeName(std::string("Kadıköy"))
            .setCountryId(countryId)
            .setIsAbroadCustomer(abroad)
            .setIsLocked(locked)
            .setIsDisabled(false)
            .setScenario(scenario)
            .setActFullAddress(fullAddress);
        return builder.build();
    }
};

} // namespace brantel::test
