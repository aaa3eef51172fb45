import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The days whose incoming invoices the provider is asked for, the current month at first;
// apply widens the purchase list's span to them and imports.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "IncomingInvoiceImportDialog"
    implicitHeight: column.implicitHeight

    readonly property real innerWidth: width - 2 * column.padding
    readonly property var range: IncomingInvoices.providerImportRange()

    Column {
        id: column
        width: sheet.width
        padding: AppTheme.spaceL
        spacing: AppTheme.spaceM

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: sheet.width * 0.06
            height: AppTheme.handleThickness
            radius: height / 2
            color: AppTheme.inactive
            opacity: 0.3
        }
        TranslatedText {
            width: sheet.innerWidth
            horizontalAlignment: Text.AlignHCenter
            key: "import_via_svc_provider"
            font.weight: Font.DemiBold
        }
        DateRangeFields {
            id: dates
            width: sheet.innerWidth
            startText: sheet.range.start
            endText: sheet.range.end
        }
        FieldRow {
            width: sheet.innerWidth
            AppButton {
                objectName: "importCancel"
                key: "cancel"
                variant: AppButton.Outlined
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "importApply"
                key: "apply"
                onClicked: IncomingInvoices.applyProviderImport(dates.startText, dates.endText)
            }
        }
    }
}
