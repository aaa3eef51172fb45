#include "tests/api/TestJson.h"

#include "api/records/invoice/InvoiceEArchiveSendingTypes.h"
#include "api/records/tax_office/ApiResultListOfAppDvDAccountDto.h"
#include "api/records/tax_office/ApiResultPagedOfAppDvDInvoiceDto.h"
#include "api/records/tax_office/AppDvDAccountCreateDto.h"
#include "api/records/tax_office/AppDvDAccountDto.h"
#include "api/records/tax_office/AppDvDAccountUpdateDto.h"
#include "api/records/tax_office/AppDvDInvoiceCheckStatusDto.h"
#include "api/records/tax_office/AppDvDInvoiceCheckStatusListDto.h"
#include "api/records/tax_office/AppDvDInvoiceDto.h"
#include "api/serialization/DeserializationError.h"

#include <gtest/gtest.h>

#include <string>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(TaxOfficeRecords, CheckStatusListRoundTripsWithItsInvoices)
{
    const std::string body = R"({
      "appDvDAccountId": "acc-1", "companyPeriodId": "p-2024",
      "startDate": "2024-04-01T00:00:00.000Z", "endDate": "2024-04-30T23:59:59.000Z",
      "invoices": [
        {"docNo": "GIB2024000000101", "actVknTckn": "1234567890", "actName": "Tedarikçi A.Ş.",
         "currencyId": 949, "innstallmentNo": "KUR-7", "total": 1180.0, "netTotal": 1000.0,
         "taxTotal": 180.0, "issueDate": "2024-04-12T00:00:00.000Z",
         "ettn": "a3c1f6d2-0000-4000-8000-000000000002", "sendingType": 10},
        {"docNo": "GIB2024000000102", "currencyId": 840, "total": 50.5, "netTotal": 50.5,
         "taxTotal": 0.0, "issueDate": "2024-04-20T00:00:00.000Z", "rejectStatus": "İtiraz",
         "rejectDate": "2024-04-22T10:00:00.000Z", "sendingType": 30}
      ]})";
    const auto list = readRecord<AppDvDInvoiceCheckStatusListDto>(body);
    EXPECT_EQ(written(list), compact(body));
    ASSERT_EQ(list.invoices()->size(), 2u);
    EXPECT_EQ(list.invoices()->at(0).innstallmentNo(), "KUR-7");
    EXPECT_EQ(list.invoices()->at(1).sendingType(), InvoiceEArchiveSendingTypes::Portal);

    const auto single = readRecord<AppDvDInvoiceCheckStatusDto>(
        R"({"installmentNo":"x","ettn":null,"rejectDate":null,"sendingType":99})");
    EXPECT_FALSE(single.innstallmentNo()) << "only the double-n spelling is the key";
    EXPECT_EQ(single.sendingType(), InvoiceEArchiveSendingTypes::Portal);
    EXPECT_EQ(written(single), R"({"sendingType":30})");

    EXPECT_THROW(readRecord<AppDvDInvoiceCheckStatusDto>(R"({"total":"12.5"})"),
                 DeserializationError);
}

TEST(TaxOfficeRecords, StoredInvoicesPageAddsIdAndAccountAfterTheGatewayFields)
{
    const std::string page = R"({"items":[{"docNo":"GIB1","currencyId":949,"sendingType":20,)"
                             R"("id":"inv-1","appDvDAccountId":"acc-1"}],"totalCount":1,)"
                             R"("status":{"success":true}})";
    const auto read = readRecord<ApiResultPagedOfAppDvDInvoiceDto>(page);
    EXPECT_EQ(written(read), compact(page));
    EXPECT_EQ(read.items()->at(0).appDvDAccountId(), "acc-1");
}

TEST(TaxOfficeRecords, GatewayPasswordsPrintAsAMaskButTravelAsTheyAre)
{
    const auto accounts = readRecord<ApiResultListOfAppDvDAccountDto>(
        R"({"status":{"success":true},"data":[{"userName":"12345678901","password":"Gizli*2024",)"
        R"("id":"acc-1","isDisabled":false}]})");
    const AppDvDAccountDto &account = accounts.data()->at(0);
    EXPECT_EQ(account.password(), "Gizli*2024");
    EXPECT_FALSE(account.isDefault()) << "an absent flag stays unset";

    AppDvDAccountCreateDtoBuilder create;
    create.setUserName("12345678901").setPassword("Gizli*2024").setCompanyId("c1");
    AppDvDAccountUpdateDtoBuilder update;
    update.setPassword("Yeni*2025").setId("acc-1");
    EXPECT_EQ(written(create.build()),
              R"({"userName":"12345678901","password":"Gizli*2024","companyId":"c1"})");

    const std::string texts[] = {accounts.toString(), account.toString(), create.build().toString(),
                                 update.build().toString()};
    for (const std::string &text : texts) {
        EXPECT_EQ(text.find("Gizli*2024"), std::string::npos) << text;
        EXPECT_EQ(text.find("Yeni*2025"), std::string::npos) << text;
        EXPECT_NE(text.find("password=***,"), std::string::npos) << text;
    }
    EXPECT_NE(account.toString().find("  userName=12345678901,\n"), std::string::npos);
}
