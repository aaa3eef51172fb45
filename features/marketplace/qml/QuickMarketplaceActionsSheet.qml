import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// What the picked orders can go to: draft invoices in one request (after a confirm) or one PDF
// of their shipping templates. Each entry closes the sheet first.
SheetScaffold {
    id: sheet
    objectName: "QuickMarketplaceActionsSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL
    // The page the orders were picked on: the batch it asks for ends with that page.
    required property Item form

    Column {
        id: column
        y: AppTheme.spaceL
        width: sheet.width
        spacing: AppTheme.spaceS
        TranslatedText {
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            key: "marketplace_quick_actions_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Row {
            x: AppTheme.spaceL
            spacing: AppTheme.spaceS
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Icons.text("done_all")
                font.family: Icons.family
                font.pixelSize: AppTheme.iconM
                color: AppTheme.accent
            }
            Text {
                objectName: "quickActionsCount"
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("quick_invoice_actions").replace(
                          "@PIECE", QuickMarketplaceViewModel.selectedMarketplaceOrderCount)
                color: AppTheme.ink
            }
        }
        LabeledButton {
            objectName: "quickActionDraftInvoices"
            width: parent.width
            labelKey: "marketplace_quick_actions_action"
            glyph: Icons.glyph("receipt")
            showDivider: true
            onPressed: () => QuickMarketplaceViewModel.confirmMultipleDraftInvoices(sheet.form)
        }
        LabeledButton {
            objectName: "quickActionShipping"
            width: parent.width
            labelKey: "shipping_template"
            glyph: Icons.glyph("local_shipping")
            onPressed: () => QuickMarketplaceViewModel.exportShippingTemplates()
        }
    }
}
