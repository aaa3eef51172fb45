/*
 * Checks the back office records: partners, meeting notes, the activity list and the dashboard
 * with its nested counts. Full samples go through expectRoundTrip, two meeting types are compared
 * by the text they write, and values of the wrong kind must throw out of the read.
 */
#include "tests/api/company/WireOrder.h"

#include "api/records/backoffice/ApiResultListOfCompanyLoggedInStaticsDto.h"
#include "api/records/backoffice/ApiResultOfDashboardInfoDto.h"
#include "api/records/backoffice/ApiResultPagedOfAppActivityDto.h"
#include "api/records/backoffice/AppCompanyMeetingDto.h"
#include "api/records/backoffice/AppCompanyMeetingUpdateDto.h"
#include "api/records/backoffice/AppPartnerCreateDto.h"
#include "api/records/backoffice/AppPartnerDto.h"
#include "api/records/backoffice/DashboardCompanyStaticsDto.h"
#include "api/serialization/DeserializationError.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(BackOfficeRecords, RoundTripInDeclaredOrder)
{
    // In this paged result the status comes last, after items and totalCount, while the plain
    // results below start with it. totalCount is 41 beside one item: it is carried as it stands
    // and not counted from the list.
    expectRoundTrip<ApiResultPagedOfAppActivityDto>(R"({"items":[
        {"type":200,"typeName":"IntegratorRegistrationRequestReceived","category":30,
         "categoryName":"Integrator","title":"Başvuru alındı","description":"E-fatura başvurusu",
         "companyName":"Deniz Gıda","companyId":"c1","creationTime":"2024-01-06T09:00:00.000Z"}],
        "totalCount":41,"status":{"success":true}})");
    expectRoundTrip<AppPartnerCreateDto>(
        R"({"name":"Mehmet","surname":"Kaya","title":"Kaya Bilişim",
        "vknTckn":"5566778899","taxOffice":"Çankaya","email":"mehmet@kayabilisim.com",
        "phone":"+903124440011","currencyId":949,"billingMethod":20,"iban":"TR330006100519786457841326",
        "description":"Bölge bayisi","isRoot":false,"rootPartnerId":"prt-root",
        "addressCreateDto":{"address":{"type":10,"countryId":90,"cityId":6,
                                       "street":"Kızılırmak Mah. 1443. Cd.","isDisabled":false},
                            "contact":{"firstName":"Mehmet","lastName":"Kaya",
                                       "isPrimaryContact":true}}})");
    expectRoundTrip<AppPartnerDto>(R"({"name":"Mehmet","surname":"Kaya","currencyId":949,
        "billingMethod":30,"isRoot":true,"code":"PRT-77","id":"prt1","rootPartnerName":"Merkez"})");
    expectRoundTrip<AppCompanyMeetingDto>(R"({"companyId":"c1","contactName":"Ayşe Yılmaz",
        "contactEmail":"ayse@denizgida.com.tr","contactPhone":"+902165550101",
        "subject":"Kurulum","note":"E-fatura kurulumu konuşuldu",
        "contactDate":"2024-03-12T11:00:00.000Z","isContacted":true,"createdUserName":"destek",
        "id":"m1"})");
    // The zeros, such as todayActivatedCount, must be written back, because a zero is a value and
    // not an absent key.
    expectRoundTrip<ApiResultOfDashboardInfoDto>(R"({"status":{"success":true},"data":{
        "createdOn":"2024-05-02T06:00:00.000Z","salesRevenueOfMonth":125000.5,
        "salesRevenueOfToday":250.0,"salesRevenueOfWeek":31000.75,
        "companyStaticsInfo":{"totalCount":1200,"registeredCount":900,
          "registrationRequestReceivedCount":45,"inProgressCount":12,"todayRegisteredCount":3,
          "weekRegisteredCount":20,"monthRegisteredCount":80,"todayActivatedCount":0,
          "weekActivatedCount":9,"monthActivatedCount":40,"yearActivatedCount":310,
          "companyActivations":[{"day":1,"year":2024,"month":"Mayıs","count":4},
                                {"day":2,"year":2024,"month":"Mayıs","count":0}]}}})");
    // Here month comes before year, whereas the companyActivations entries above have year before
    // month. Each order belongs to its own record, so do not align them.
    expectRoundTrip<ApiResultListOfCompanyLoggedInStaticsDto>(R"({"status":{"success":true},
        "data":[{"day":2,"month":"Mayıs","year":2024,"count":310}]})");
}

TEST(BackOfficeRecords, EditsOfOneNoteWriteTheSameObjectAsTheStoredNote)
{
    const std::string note = R"({"companyId":"c1","isContacted":false,"id":"m1"})";
    EXPECT_EQ(written(readRecord<AppCompanyMeetingDto>(note)),
              written(readRecord<AppCompanyMeetingUpdateDto>(note)));
    // Needed besides the comparison above, which would also pass if both types lost the same key.
    EXPECT_EQ(written(readRecord<AppCompanyMeetingUpdateDto>(note)), note);
}

TEST(BackOfficeRecords, WrongKindsInsideNestedStatisticsFailTheWholeDashboard)
{
    // The 5 stands where text is expected, in a list inside two nested objects; the error must
    // come out through all of them.
    EXPECT_THROW(readRecord<ApiResultOfDashboardInfoDto>(
                     R"({"data":{"companyStaticsInfo":{"companyActivations":[{"month":5}]}}})"),
                 DeserializationError);
    // A count of 1.5 is refused and not cut down to 1.
    EXPECT_THROW(readRecord<DashboardCompanyStaticsDto>(R"({"totalCount":1.5})"),
                 DeserializationError);
    EXPECT_THROW(readRecord<AppPartnerDto>(R"({"isRoot":"true"})"), DeserializationError);

    // An empty list counts as present: it passes the check and is written as [], not left out.
    const auto counts = readRecord<DashboardCompanyStaticsDto>(R"({"companyActivations":[]})");
    ASSERT_TRUE(counts.companyActivations());
    EXPECT_EQ(written(counts), R"({"companyActivations":[]})");
}
