import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Home

// The lists of one module, each entry leading to its list; the despatch entries first check
// that the company may use e-despatch.
Flickable {
    id: root
    property string kind
    objectName: "moduleMenu_" + kind
    contentHeight: column.implicitHeight + 2 * AppTheme.spaceL
    clip: true
    readonly property var menus: ({
        outgoing: {
            title: "outgoing_actions", description: "outgoing_actions_description",
            entries: [
                { title: "outgoing_invoices", description: "outgoing_invoices_description",
                  glyph: Icons.glyph("trending_up"), action: () => Home.openRoute("/outgoing-invoice-list") },
                { title: "invoice_schemas", description: "invoice_schemas_description",
                  glyph: Icons.glyph("description"), action: () => Home.openRoute("/invoice-schema") },
                { title: "outgoing_despatches", description: "outgoing_despatches_description",
                  glyph: Icons.glyph("local_shipping"), action: () => Home.openDespatchFlow(true) },
            ]
        },
        incoming: {
            title: "incoming_actions", description: "incoming_actions_description",
            entries: [
                { title: "incoming_invoices", description: "incoming_invoices_description",
                  glyph: Icons.glyph("trending_down"), action: () => Home.openRoute("/incoming-invoice-list") },
                { title: "incoming_ivd_invoices", description: "incoming_ivd_invoices_description",
                  glyph: Icons.glyph("account_balance"), action: () => Home.openRoute("/divd-invoice") },
                { title: "incoming_despatches", description: "incoming_despatches_description",
                  glyph: Icons.glyph("local_shipping"), action: () => Home.openDespatchFlow(false) },
            ]
        },
        stock: {
            title: "stock", description: "stock_description",
            entries: [
                { title: "product_or_services_list", description: "stock_list_description",
                  glyph: Icons.glyph("inventory_2"), action: () => Home.openRoute("/stock") },
                { title: "stock_receipts", description: "stock_receipts_description",
                  glyph: Icons.glyph("receipt"), action: () => Home.openRoute("/stock-receipt") },
                { title: "stock_price_list", description: "stock_price_list_description",
                  glyph: Icons.glyph("local_offer"), action: () => Home.openRoute("/stock-price-definition") },
            ]
        },
    })
    readonly property var shown: menus[kind] || menus.outgoing

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: root.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: root.shown.title
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        TranslatedText {
            width: parent.width
            key: root.shown.description
            color: AppTheme.secondaryText
            wrapMode: Text.Wrap
            elide: Text.ElideNone
        }
        Repeater {
            model: root.shown.entries
            ModuleMenuEntry {
                required property var modelData
                width: column.width
                title: modelData.title
                description: modelData.description
                glyph: modelData.glyph
                action: modelData.action
            }
        }
    }
}
