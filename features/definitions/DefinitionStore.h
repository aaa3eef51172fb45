#pragma once

#include <QVariantList>

#include "net/MissingDataError.h"

#include "api/records/company/CompanyDocNoTemplateDto.h"
#include "api/records/despatch/TransportModeCodeModel.h"
#include "api/records/framework/CityModelWithDistricts.h"
#include "api/records/framework/CountryModel.h"
#include "api/records/framework/CountryWithCitiesModel.h"
#include "api/records/framework/CurrencyModel.h"
#include "api/records/framework/CurrencyRateModel.h"
#include "api/records/invoice/InvoiceDeliveryTermModel.h"
#include "api/records/invoice/InvoiceScenarios.h"
#include "api/records/invoice/PackagingTypeCodeModel.h"
#include "api/records/invoice/VatRateModel.h"
#include "api/records/stock/MeasurementUnitModel.h"
#include "api/serialization/List.h"

#include <QObject>
#include <QProperty>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class CompanyContext;

// The backend's reference data that forms and pickers share. Nothing loads by
// itself: pages start the loads they need; every loader replaces its list whole.
class ApiClient;
class MessageStore;

class DefinitionStore final : public QObject
{
    Q_OBJECT
public:
    DefinitionStore(ApiClient &api, MessageStore &messages, const CompanyContext &company,
                    QObject *parent = nullptr);

    const api::List<api::CountryModel> &countries() const { return m_countries.value(); }
    const std::optional<api::CountryWithCitiesModel> &countryDetails() const
    {
        return m_countryDetails.value();
    }
    const api::List<api::CurrencyModel> &currencies() const { return m_currencies.value(); }
    // The currency of that id; none for an id not listed.
    std::optional<api::CurrencyModel> currencyById(std::optional<std::int64_t> id) const;
    // The rates as the rate sheet reads them: currencyId, currencyCode and forexSelling.
    QVariantList currencyRateRows() const;
    const api::List<api::CurrencyRateModel> &currencyRates() const
    {
        return m_currencyRates.value();
    }
    const api::List<api::CompanyDocNoTemplateDto> &companyDocNoTemplates() const
    {
        return m_companyDocNoTemplates.value();
    }
    const api::List<api::CompanyDocNoTemplateDto> &companyPaperDocNoTemplates() const
    {
        return m_companyPaperDocNoTemplates.value();
    }
    const api::List<api::CompanyDocNoTemplateDto> &companyDocNoTemplatesBasedOnAct() const
    {
        return m_companyDocNoTemplatesBasedOnAct.value();
    }
    void setCompanyDocNoTemplatesBasedOnAct(api::List<api::CompanyDocNoTemplateDto> templates);
    const api::List<api::MeasurementUnitModel> &measureUnits() const
    {
        return m_measureUnits.value();
    }
    const std::vector<api::InvoiceScenarios> &invoiceScenarios() const
    {
        return m_invoiceScenarios.value();
    }
    void setInvoiceScenarios(std::vector<api::InvoiceScenarios> scenarios);
    const api::List<api::VatRateModel> &vatPercents() const { return m_vatPercents.value(); }
    const api::List<api::InvoiceDeliveryTermModel> &invoiceDeliveryTerms() const
    {
        return m_invoiceDeliveryTerms.value();
    }
    const api::List<api::TransportModeCodeModel> &transportModeCodes() const
    {
        return m_transportModeCodes.value();
    }
    const api::List<api::PackagingTypeCodeModel> &packagingTypeCodes() const
    {
        return m_packagingTypeCodes.value();
    }
    double limitAmountForTevkifat() const { return m_limitAmountForTevkifat.value(); }

    // Computed.
    api::List<api::CityModelWithDistricts> cities() const { return m_cities.value(); }
    std::optional<api::CompanyDocNoTemplateDto> defaultCompanyDocNoTemplateForAct() const
    {
        return m_defaultTemplateForAct.value();
    }

    static const std::vector<api::InvoiceScenarios> &allInvoiceScenarios();
    // TRY, USD and EUR first, then ascending id; a currency without an id
    // cannot be placed.
    static api::List<api::CurrencyModel> sortedCurrencies(const api::List<api::CurrencyModel> &);

    QCoro::Task<> getCountries();
    QCoro::Task<> getCountryDetail(std::int64_t countryId = 1);
    QCoro::Task<> getCurrencies();
    QCoro::Task<> getCurrencyRate();
    QCoro::Task<> getVATPercents();
    QCoro::Task<> getTransportModeCodes();
    QCoro::Task<> getPackagingTypeCodes();
    QCoro::Task<> getLimitAmountForTevkifat();
    QCoro::Task<> getMeasureUnits();
    QCoro::Task<> getInvoiceDeliveryTerms();
    QCoro::Task<> getCompanyDocTemplates();
    QCoro::Task<> getCompanyPaperDocTemplates();
    // The answer lands only for the latest ask, and, when `owner` is given (what the act was
    // asked for, a receiver's pick), only while the owner lives.
    QCoro::Task<> getCompanyDocTemplatesBasedOnAct(std::optional<std::string> actId,
                                                   const QObject *owner = nullptr);
    // A form left: the templates of its act go, and an ask still on its way lands nowhere.
    void forgetActTemplates();

    // Start their loads together, wait for all, then fail with the first
    // failure; what succeeded is written in any case. The reference lists that do not change
    // while the app runs are loaded once for the current company (see Reference).
    QCoro::Task<> initForInvoice();
    QCoro::Task<> initForInvoiceItem();

    // The backend's fixed reference lists. Once a load has filled one for the current company
    // (the country details: for that country), the forms' openings read it from here instead
    // of asking again; the loaders above always ask.
    enum class Reference {
        Countries,
        CountryDetails,
        Currencies,
        VatRates,
        TransportModeCodes,
        PackagingTypeCodes,
        DeliveryTerms,
        WithholdingLimit,
    };
    bool isHeld(Reference list, std::int64_t countryId = 1) const;
    // Adds the list's load to `loads` unless the list is held.
    void addLoadUnlessHeld(std::vector<QCoro::Task<>> &loads, Reference list,
                           std::int64_t countryId = 1);

    void loadInvoiceScenarios(bool receiverIsEInvoiceUser);

signals:
    // Any observable list or value was replaced.
    void definitionsChanged();

private:
    QString heldKey(std::int64_t countryId) const;
    void hold(Reference list, std::int64_t countryId = 1);

    ApiClient &m_api;
    MessageStore &m_messages;
    const CompanyContext &m_companyStore;
    QProperty<api::List<api::CountryModel>> m_countries;
    QProperty<std::optional<api::CountryWithCitiesModel>> m_countryDetails;
    // Counts the asks of a country's cities: only the latest one's answer lands.
    std::uint64_t m_countryDetailAsks = 0;
    QProperty<api::List<api::CurrencyModel>> m_currencies;
    QProperty<api::List<api::CurrencyRateModel>> m_currencyRates;
    QProperty<api::List<api::CompanyDocNoTemplateDto>> m_companyDocNoTemplates;
    QProperty<api::List<api::CompanyDocNoTemplateDto>> m_companyPaperDocNoTemplates;
    QProperty<api::List<api::CompanyDocNoTemplateDto>> m_companyDocNoTemplatesBasedOnAct;
    // Counts the asks of an act's templates: only the latest one's answer lands.
    std::uint64_t m_actTemplateAsks = 0;
    QProperty<api::List<api::MeasurementUnitModel>> m_measureUnits;
    QProperty<std::vector<api::InvoiceScenarios>> m_invoiceScenarios;
    QProperty<api::List<api::VatRateModel>> m_vatPercents;
    QProperty<api::List<api::InvoiceDeliveryTermModel>> m_invoiceDeliveryTerms;
    QProperty<api::List<api::TransportModeCodeModel>> m_transportModeCodes;
    QProperty<api::List<api::PackagingTypeCodeModel>> m_packagingTypeCodes;
    QProperty<double> m_limitAmountForTevkifat {0};
    QProperty<api::List<api::CityModelWithDistricts>> m_cities;
    QProperty<std::optional<api::CompanyDocNoTemplateDto>> m_defaultTemplateForAct;
    std::vector<QPropertyNotifier> m_notifiers;
    // The company (and country) each held list was loaded for.
    std::map<Reference, QString> m_heldFor;
};

} // namespace brantel
