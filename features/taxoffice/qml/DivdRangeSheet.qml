import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.TaxOffice

// The date range sheet of the invoice pages: its title, the two date fields, what the range is
// for, and cancel beside apply. The fields start with the range the pages show.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    property string titleKey
    property string infoKey
    property int spanDays: -1
    property var firstDate: undefined
    // Takes the two texts, "yyyy-MM-dd" or empty.
    property var applyAction: null
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    function apply() {
        sheet.applyAction(dates.startText, dates.endText)
    }

    FormHelper { id: form; name: "divd_invoice_range" }

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: sheet.titleKey
            font.weight: Font.DemiBold
        }
        AppForm {
            helper: form
            width: parent.width
            mainAction: () => sheet.apply()
            DateRangeFields {
                id: dates
                objectName: "divdRangeDates"
                width: parent.width
                spanDays: sheet.spanDays
                firstDate: sheet.firstDate
                readonly property var initial: DivdInvoices.sheetDates()
                startText: initial.start
                endText: initial.end
            }
        }
        TranslatedText {
            width: parent.width
            key: sheet.infoKey
            wrapMode: Text.WordWrap
            elide: Text.ElideNone
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "divdRangeCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "divdRangeApply"
                key: "apply"
                onClicked: sheet.apply()
            }
        }
    }
}
