import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Acts

// The custom days of the turnover receipt list. It opens on the days of the list's current
// date filter; "apply" hands the two days to the list's view model, which reloads the list
// from its first page, and closes at once. The list page passes its view model in.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "turnoverReceiptFilterSheet"
    // Reads turnoverDateFilter; selectDateFilter(type, start, end) takes dates or null.
    required property var viewModel
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    function day(text) {
        const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text.trim())
        if (!match)
            return null
        const date = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]))
        return date.getDate() === Number(match[3]) ? date : null
    }
    function apply() {
        sheet.viewModel.selectDateFilter(6, sheet.day(dates.startText), sheet.day(dates.endText))
        Modals.backStep()
    }

    Keys.onReturnPressed: sheet.apply()
    Keys.onEnterPressed: sheet.apply()

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "act_transactions"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        TranslatedText {
            width: parent.width
            key: "filter_info_text_1"
            wrapMode: Text.WordWrap
            font.weight: Font.Medium
        }
        DateRangeFields {
            id: dates
            width: parent.width
            // The stored custom days are not used: a custom range opens on today.
            readonly property var prefill: Format.filterPrefillDates(
                sheet.viewModel.turnoverDateFilter, new Date(), new Date())
            startText: prefill.start
            endText: prefill.end
        }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "sheetCancelButton"
                height: AppTheme.controlHeight
                key: "cancel"
                variant: AppButton.Outlined
                fontWeight: Font.Bold
                onClicked: Modals.backStep()
            }
            AppButton {
                id: mainButton
                objectName: "sheetApplyButton"
                height: AppTheme.controlHeight
                key: "apply"
                fontWeight: Font.Bold
                onClicked: sheet.apply()
            }
        }
    }
}
