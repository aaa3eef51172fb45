import QtQuick
import Brantel.TaxOffice

// Other institutions' notices.
DivdNoticeListPage {
    objectName: "DivdOtherNoticePage"
    notices: DivdOtherNotices
    titleKey: "divd_other_notices"
}
