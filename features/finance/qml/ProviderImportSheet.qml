import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The purchase list's import of a span's incoming invoices from the e-document provider; it
// says how many came in, or that none did.
SheetScaffold {
    id: sheet
    objectName: "ProviderImportSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL
    readonly property var state: ExpenseViewModel.filterState()

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            key: "import_via_svc_provider"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
        }
        DateRangeFields {
            id: dates
            objectName: "importDates"
            width: parent.width
            startText: sheet.state.startText
            endText: sheet.state.endText
        }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "importCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                objectName: "importApply"
                key: "apply"
                onClicked: {
                    Modals.closeTop()
                    ExpenseViewModel.importFromProvider(dates.startText, dates.endText)
                }
            }
        }
    }
}
