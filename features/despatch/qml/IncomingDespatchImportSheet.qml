import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The incoming list's manual import: the provider's notes of the chosen days (this month to
// start with) are fetched, then the list is read again over the widened range.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "IncomingDespatchImportSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    readonly property date today: new Date()
    function dayText(d) {
        return d.getFullYear() + "-" + String(d.getMonth() + 1).padStart(2, "0") + "-"
                + String(d.getDate()).padStart(2, "0")
    }

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "import_via_svc_provider"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        DateRangeFields {
            id: dates
            objectName: "importDates"
            width: parent.width
            startText: sheet.dayText(new Date(sheet.today.getFullYear(), sheet.today.getMonth(), 1))
            endText: sheet.dayText(new Date(sheet.today.getFullYear(), sheet.today.getMonth() + 1, 0))
        }
        FieldRow {
            AppButton {
                objectName: "importCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "importApply"
                key: "apply"
                onClicked: DespatchPages.importFromProvider(dates.startText, dates.endText)
            }
        }
    }
}
