import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Home

// The invoices that wait for a quick action: drafts to sign and incoming ones to process.
Item {
    id: sheet
    objectName: "quickInvoiceActionsSheet"
    property var route
    implicitHeight: column.implicitHeight + AppTheme.s(32)
    Keys.onEscapePressed: sheet.route.close()

    Column {
        id: column
        y: AppTheme.s(16)
        width: sheet.width
        spacing: AppTheme.spaceS
        TranslatedText {
            x: AppTheme.s(16)
            key: "invoice_quick_actions_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        LabeledButton {
            objectName: "quickDrafts"
            width: parent.width
            labelKey: "invoice_quick_actions_draft_title"
            badgeCount: Home.draftInvoicesCount > 0 ? Home.draftInvoicesCount : undefined
            onPressed: () => Home.openQuickInvoiceActions("sign", "invoice_quick_actions_draft_title", 10)
        }
        LabeledButton {
            objectName: "quickWaitingImport"
            width: parent.width
            labelKey: "invoice_quick_actions_waiting_import_title"
            badgeCount: Home.waitingImportInvoicesCount > 0 ? Home.waitingImportInvoicesCount : undefined
            onPressed: () => Home.openQuickInvoiceActions("process", "invoice_quick_actions_waiting_import_title", 60)
        }
    }
}
