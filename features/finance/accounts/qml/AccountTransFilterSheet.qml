import QtQuick
import Brantel.Shell
import Brantel.Kit

// A statement's own days: the fields open on the range type's first and last day; "apply"
// takes them as a chosen range and loads the statement again.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "AccountTransFilterSheet"
    required property var statement
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            key: "account_transactions"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
        }
        TranslatedText {
            width: parent.width
            key: "filter_info_text_1"
            wrapMode: Text.WordWrap
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        DateRangeFields {
            id: dates
            objectName: "accountTransDates"
            width: parent.width
            startText: sheet.statement.typeStartText()
            endText: sheet.statement.typeEndText()
        }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "accountTransFilterCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "accountTransFilterApply"
                key: "apply"
                onClicked: sheet.statement.applyFilterSheet(dates.startText, dates.endText)
            }
        }
    }
}
