// Checked with clang alone (the fuzz targets' compiler), never linked: every portal record's
// read, text form, equality and hash must compile there as with GCC.
#include "features/taxoffice/portal_client/PortalInvoiceRecords.h"
#include "features/taxoffice/portal_client/PortalNoticeRecords.h"
#include "features/taxoffice/portal_client/PortalOtherNoticeRecords.h"
#include "features/taxoffice/portal_client/PortalRecords.h"

namespace brantel::portal {

template<typename R> size_t useRecord(std::string_view json)
{
    const R record = portalRecordFromJsonText<R>(json);
    return size_t(portalText(record).size()) + portalHash(record) + (record == R())
        + portalRecordJsonText(record).size();
}

size_t useRecords()
{
    return useRecord<CaptchaDto>("{}") + useRecord<UserInfoDto>("{}")
        + useRecord<DebtInformationResponseDto>("{}") + useRecord<IncomingInvoiceResponseDto>("{}")
        + useRecord<NoticeResponseDto>("{}") + useRecord<NoticeDetailResponseDto>("{}")
        + useRecord<OtherNoticeResponseDto>("{}") + useRecord<OtherNoticeDetailResponseDto>("{}");
}

} // namespace brantel::portal
