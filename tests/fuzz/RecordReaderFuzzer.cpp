// Reads arbitrary bytes as JSON and then as records of every field kind; any failure must be a
// SerializationError, and whatever reads must write and print again.

#include "api/records/act/ActDto.h"
#include "api/records/auth/RegisterDto.h"
#include "api/records/company/Company.h"
#include "api/records/company/CompanyDto.h"
#include "api/records/despatch/DespatchDto.h"
#include "api/records/framework/ApplicationConfigurationDto.h"
#include "api/records/framework/ApplicationLocalizationConfigurationDto.h"
#include "api/records/framework/City.h"
#include "api/records/framework/CurrencyRateModel.h"
#include "api/records/invoice/ApiResultWithTotalAmountPagedOfInvoiceDto.h"
#include "api/records/invoice/Invoice.h"
#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/OutgoingInvoiceCreateDto.h"
#include "api/records/marketplace/MarketplaceOrderDto.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultListOfIdNameModel.h"
#include "api/serialization/SerializationError.h"
#include "api/serialization/Serializers.h"

#include <boost/json/parse.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace brantel::api;

template<class R> void readAndWriteBack(const boost::json::value &json)
{
    try {
        const std::optional<R> record = serializers().readValue<R>(json, R::fullType());
        if (!record)
            return;
        serializers().writeValue(*record, R::fullType());
        static_cast<void>(record->toString());
        static_cast<void>(record->hashCode());
    } catch (const SerializationError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    boost::system::error_code error;
    const boost::json::value json
        = boost::json::parse(std::string_view(reinterpret_cast<const char *>(data), size), error);
    if (error)
        return 0;
    readAndWriteBack<City>(json);
    readAndWriteBack<CurrencyRateModel>(json);
    readAndWriteBack<RegisterDto>(json);
    readAndWriteBack<ApiResult>(json);
    readAndWriteBack<ApiResultListOfIdNameModel>(json);
    readAndWriteBack<ApplicationLocalizationConfigurationDto>(json);
    // The widest records, and the ones that nest the most others.
    readAndWriteBack<ApplicationConfigurationDto>(json);
    readAndWriteBack<ActDto>(json);
    readAndWriteBack<Company>(json);
    readAndWriteBack<CompanyDto>(json);
    readAndWriteBack<Invoice>(json);
    readAndWriteBack<InvoiceDto>(json);
    readAndWriteBack<OutgoingInvoiceCreateDto>(json);
    readAndWriteBack<ApiResultWithTotalAmountPagedOfInvoiceDto>(json);
    readAndWriteBack<DespatchDto>(json);
    readAndWriteBack<MarketplaceOrderDto>(json);
    return 0;
}
