import QtQuick
import Brantel.TaxOffice

// The tax office's e-notices.
DivdNoticeListPage {
    objectName: "DivdNoticePage"
    notices: DivdNotices
    titleKey: "divd_notices"
}
