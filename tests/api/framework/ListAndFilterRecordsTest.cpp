/*
 * Builds export filters through their builders, and reads table layouts, feature trees and paged
 * role lists from JSON, then compares what is written. The builder cases show that unset fields
 * leave no key and that the call order of the setters has no effect on the output. The reading
 * cases show that nesting is kept, that enum names come out as integers, and that a wrong kind
 * deep inside fails the whole read.
 */
#include "tests/api/framework/RecordChecks.h"

#include "api/records/company/DocumentFileOutputTypes.h"
#include "api/records/finance/PaymentReceiptTypes.h"
#include "api/records/framework/AppTableMetadata.h"
#include "api/records/framework/AppTableMetadataDto.h"
#include "api/records/framework/ExportDespatchListFileDto.h"
#include "api/records/framework/ExportInvoiceListFilterDto.h"
#include "api/records/framework/ExportPaymentReceiptListFilterDto.h"
#include "api/records/framework/GetFeatureListResultDto.h"
#include "api/records/framework/PagedResultDtoOfIdentityRoleDto.h"
#include "api/serialization/DateTime.h"
#include "api/serialization/ListBuilder.h"

#include <gtest/gtest.h>

using namespace brantel::api;
using namespace brantel::api::test;

TEST(ExportFilters, OnlyTheFieldsACallerSetsAreWrittenInDeclaredOrder)
{
    ExportDespatchListFileDtoBuilder despatches;
    // The setters run almost backwards on purpose: type, end, start, company. The text below still
    // has company, start, end, type.
    despatches.setOutputType(DocumentFileOutputTypes::Excel)
        .setIssueDateOnEnd(DateTime::utc(2024, 3, 31, 23, 59, 59))
        .setIssueDateOnStart(DateTime::utc(2024, 3, 1, 0, 0, 0))
        .setCompanyId("c1");
    EXPECT_EQ(written(despatches.build()),
              R"({"companyId":"c1","issueDateOnStart":"2024-03-01T00:00:00.000Z",)"
              R"("issueDateOnEnd":"2024-03-31T23:59:59.000Z","outputType":70})");

    ExportInvoiceListFilterDtoBuilder invoices;
    invoices.setCompanyId("c1");
    EXPECT_EQ(written(invoices.build()), R"({"companyId":"c1"})");
    // An empty list that was set is written as [], whereas the unset list above left no key. The
    // builder goes on after build() and still holds companyId.
    invoices.setStatuses(ListBuilder<InvoiceStatuses>());
    EXPECT_EQ(written(invoices.build()), R"({"companyId":"c1","statuses":[]})");

    ExportPaymentReceiptListFilterDtoBuilder receipts;
    // Setting a field again replaces its value, so one builder gives 20 first and then 10.
    EXPECT_EQ(written(receipts.setType(PaymentReceiptTypes::Payment).build()), R"({"type":20})");
    EXPECT_EQ(written(receipts.setType(PaymentReceiptTypes::Proceed).build()), R"({"type":10})");

    // The false marks the time as local. It overwrites the start date set earlier, and the failure
    // comes out as an exception instead of a shifted time.
    despatches.setIssueDateOnStart(DateTime::fromMicrosecondsSinceEpoch(0, false));
    EXPECT_ANY_THROW(written(despatches.build())) << "a local time is never sent";
}

TEST(LayoutRecords, LayoutsAndTheirCompanyLinksNestToTheDepthOfTheJson)
{
    const std::string text
        = R"({"id":"l1","creationTime":"2024-03-01T07:00:00.000Z","name":"Cariler","type":30,)"
          R"("metadata":{"tableName":"acts","borderX":true,"columns":[{"key":"name","index":0,)"
          R"("width":"120px","isVisible":true}]},"isDefault":false,"isDisabled":false,)"
          R"("companyAppTableMetadatas":[{"companyId":"c1","appTableMetadataId":"l1"}]})";
    EXPECT_EQ(written(readRecord<AppTableMetadata>(text)), canonical(text));
    // Two effects in one text: the unknown isDeleted key is dropped without an error, and the name
    // "StockList" is accepted on reading but written as 20.
    EXPECT_EQ(written(readRecord<AppTableMetadata>(R"({"isDeleted":true,"type":"StockList"})")),
              R"({"type":20})")
        << "the stored layout has no deletion flag";

    EXPECT_EQ(written(readRecord<AppTableMetadataDto>(R"({"type":30})")), R"({"type":30})");
    // A flag is no valid type, yet it does not throw; the enum falls back to CompanyList.
    EXPECT_EQ(readRecord<AppTableMetadataDto>(R"({"type":true})").type(),
              AppTableMetadataTypes::CompanyList);
    // The number stands in a column inside the list inside metadataModel, and the error still
    // reaches the outermost read.
    EXPECT_THROW(readRecord<AppTableMetadataDto>(R"({"metadataModel":{"columns":[{"width":1}]}})"),
                 DeserializationError);
}

TEST(FrameworkLists, FeatureTreeAndPagedRolesKeepEveryLevel)
{
    // MaxValue is null inside a free-form properties map and must stay there, unlike a null record
    // field, which is dropped.
    const std::string features
        = R"({"groups":[{"name":"App","displayName":"Uygulama","features":[{"name":"App.Max",)"
          R"("displayName":"En çok","value":"3","provider":{"name":"T"},"description":"Şirket",)"
          R"("valueType":{"name":"NumericValueType","properties":{"min":1},)"
          R"("validator":{"name":"NUMERIC","properties":{"MinValue":1,"MaxValue":null}}},)"
          R"("depth":0,"parentName":"App"}]}]})";
    EXPECT_EQ(written(readRecord<GetFeatureListResultDto>(features)), canonical(features));

    // A total of 0 is kept and moves behind the items.
    EXPECT_EQ(
        written(readRecord<PagedResultDtoOfIdentityRoleDto>(R"({"totalCount":0,"items":[]})")),
        R"({"items":[],"totalCount":0})");
    // With no total in the input, none is made up from the number of items.
    EXPECT_EQ(
        written(readRecord<PagedResultDtoOfIdentityRoleDto>(R"({"items":[{"name":"admin"}]})")),
        R"({"items":[{"name":"admin"}]})");
    EXPECT_THROW(readRecord<PagedResultDtoOfIdentityRoleDto>(R"({"totalCount":"2"})"),
                 DeserializationError);
}
