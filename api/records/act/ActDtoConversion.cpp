/*
 * Copies a loaded act field by field into a new create-request builder, so the forms can edit the
 * request without touching the act.
 */
#include "api/records/act/ActDtoConversion.h"

#include "api/records/act/ActDto.h"
#include "api/serialization/ListBuilder.h"

namespace brantel::api {

ActCreateDtoBuilder toActCreateDto(const ActDto &act)
{
    ActCreateDtoBuilder request;
    request.setType(act.type())
        .setName(act.name())
        .setSurname(act.surname())
        .setVknTckn(act.vknTckn())
        .setTitle(act.title())
        .setCompanyId(act.companyId())
        .setCountryId(act.countryId())
        .setCityId(act.cityId())
        .setActFullAddress(act.actFullAddress())
        .setTaxOfficeName(act.taxOfficeName())
        .setMainCurrencyId(act.mainCurrencyId())
        .setIsCommunityCompany(act.isCommunityCompany())
        .setIsAbroadCustomer(act.isAbroadCustomer())
        .setSendEmailAfterIntegration(act.sendEmailAfterIntegration())
        .setSendInvoiceEmail(act.sendInvoiceEmail())
        .setUseActLegalName(act.useActLegalName())
        .setScenario(act.scenario())
        .setIsDisabled(act.isDisabled());
    // The list is optional. When the act has none, the setter is not called and the request's
    // field stays unset; a list that is present is copied even if it is empty. The dereference is
    // valid only behind this test.
    if (const auto &emails = act.additionalSendInvoiceEmails())
        request.setAdditionalSendInvoiceEmails(ListBuilder<std::string>(*emails));
    return request;
}

} // namespace brantel::api
