import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// The import of every connection's orders over a range of three days (today's by default):
// "apply" closes the sheet and runs the import through the marketplaces.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "MarketplaceOrderFetchSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    readonly property date today: new Date()
    function dayText(date) {
        return Qt.formatDate(date, "yyyy-MM-dd")
    }
    function apply() {
        MarketplaceOrderViewModel.importSheet(dates.startText, dates.endText, sheet)
    }

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        Rectangle {
            objectName: "orderFetchHandle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(sheet.Window.width, AppTheme.pageColumnMaxWidth) * 0.06
            height: AppTheme.spaceXs
            radius: height / 2
            color: AppTheme.inactive
            opacity: 0.3
        }
        TranslatedText {
            width: parent.width
            key: "marketplace_fetch"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        DateRangeFields {
            id: dates
            objectName: "orderFetchDates"
            width: parent.width
            spanDays: 3
            startText: sheet.dayText(new Date(sheet.today.getFullYear(), sheet.today.getMonth(),
                                              sheet.today.getDate() - 3))
            endText: sheet.dayText(sheet.today)
        }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "orderFetchCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "orderFetchApply"
                key: "apply"
                onClicked: sheet.apply()
            }
        }
    }
}
