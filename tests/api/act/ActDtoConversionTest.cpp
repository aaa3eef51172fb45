#include "tests/api/TestJson.h"

#include "api/records/act/ActDto.h"
#include "api/records/act/ActDtoConversion.h"
#include "api/serialization/ListBuilder.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

namespace {

const char *const kShared
    = R"({"type":30,"name":"Ali","surname":"Kaya","vknTckn":"11111111111","title":"Kaya Tic.",)"
      R"("companyId":"cmp-1","countryId":90,"cityId":34,"actFullAddress":"Moda / İstanbul",)"
      R"("taxOfficeName":"Kadıköy","mainCurrencyId":949,"isCommunityCompany":false,)"
      R"("isAbroadCustomer":true,"sendEmailAfterIntegration":false,)"
      R"("sendInvoiceEmail":"fatura@kaya.example",)"
      R"("additionalSendInvoiceEmails":["a@kaya.example","b@kaya.example"],)"
      R"("useActLegalName":false,"scenario":40,"isDisabled":true})";

const char *const kDisplayFields
    = R"("id":"act-1","typeName":"Müşteri ve Tedarikçi","legalName":"Kaya Tic.",)"
      R"("mainCurrencyName":"Türk Lirası","mainCurrencyCode":"TRY","mainCurrencySymbol":"₺",)"
      R"("countryName":"Türkiye","cityName":"İstanbul","isLocked":true,"scenarioName":"İhracat",)"
      R"("hasPublicLink":true})";

} // namespace

TEST(ActDtoConversion, CopiesTheSharedFieldsAndLeavesIdDisplayAndNestedBlocksOut)
{
    std::string full(kShared);
    full.back() = ',';
    full += kDisplayFields;
    const auto act = readRecord<ActDto>(full);
    ActCreateDtoBuilder request = toActCreateDto(act);
    EXPECT_EQ(written(request.build()), kShared)
        << "no id, no display names, no address or contacts";
}

TEST(ActDtoConversion, EmailListIsACopyAndStaysAbsentWhenTheActHasNone)
{
    const auto act = readRecord<ActDto>(
        R"({"companyId":"cmp-1","additionalSendInvoiceEmails":["a@x.example","b@x.example"]})");
    ActCreateDtoBuilder request = toActCreateDto(act);
    ASSERT_EQ(request.additionalSendInvoiceEmails().size(), 2u);
    request.additionalSendInvoiceEmails().add("c@x.example");
    EXPECT_EQ(request.build().additionalSendInvoiceEmails()->size(), 3u);
    EXPECT_EQ(act.additionalSendInvoiceEmails()->size(), 2u) << "the act keeps its two";

    ActCreateDtoBuilder withoutList = toActCreateDto(readRecord<ActDto>(R"({"companyId":"c"})"));
    EXPECT_FALSE(withoutList.build().additionalSendInvoiceEmails());
    withoutList.additionalSendInvoiceEmails();
    EXPECT_EQ(written(withoutList.build()),
              R"({"companyId":"c","additionalSendInvoiceEmails":[]})");
}
