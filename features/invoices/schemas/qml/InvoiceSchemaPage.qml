import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The company period's invoice schemas, active or passive ones, a page of 20 at a time; a row
// starts an invoice from its schema, disables or enables, edits or deletes it.
ListPageScaffold {
    id: page
    objectName: "InvoiceSchemaPage"
    title: "invoice_schemas"
    firstLoadStart: ListPageScaffold.Immediate
    onFirstLoad: InvoiceSchemas.load()
    Component.onDestruction: InvoiceSchemas.listPageEnded()

    Component {
        id: rowMenu
        OptionsSheet {
            id: menu
            property var row: ({})
            objectName: "schemaRowMenu"
            // The loader sizes its item to the sheet: the row sits inside with the margins.
            header: Component {
                Item {
                    implicitHeight: headerRow.implicitHeight
                    SchemaRow {
                        id: headerRow
                        x: AppTheme.spaceL
                        width: parent.width - 2 * x
                        row: menu.row
                    }
                }
            }
            tiles: InvoiceSchemas.rowMenu(menu.row.id || "").map(entry => ({
                labelKey: entry.labelKey,
                glyph: entry.glyph,
                onPressed: () => InvoiceSchemas.rowAction(entry.action, menu.row.id || "", menu)
            }))
        }
    }
    component SchemaRow: Item {
        id: line
        required property var row
        implicitHeight: lines.implicitHeight + 2 * AppTheme.spaceM
        Column {
            id: lines
            y: AppTheme.spaceM
            width: parent.width - typeText.width - AppTheme.spaceS
            spacing: AppTheme.spaceXxs
            Row {
                spacing: AppTheme.spaceS
                Text {
                    text: line.row.name || ""
                    color: AppTheme.ink
                    font.weight: Font.DemiBold
                }
                Rectangle {
                    visible: line.row.isDefault === true
                    radius: AppTheme.pillRadius
                    color: AppTheme.accent
                    width: badge.implicitWidth + AppTheme.spaceM
                    height: badge.implicitHeight + AppTheme.spaceXxs
                    TranslatedText {
                        id: badge
                        anchors.centerIn: parent
                        key: "default"
                        color: AppTheme.inkOnPrimary
                        font.pixelSize: AppTheme.fontTiny
                    }
                }
            }
            Text {
                width: parent.width
                text: line.row.scenario || ""
                elide: Text.ElideRight
                color: line.row.scenarioColour || AppTheme.ink
                font.weight: Font.DemiBold
                font.pixelSize: AppTheme.fontCaption
            }
        }
        Text {
            id: typeText
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: line.row.type || ""
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
    }

    Item {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        height: Math.max(titles.implicitHeight, toggle.implicitHeight) + AppTheme.spaceM
        Column {
            id: titles
            anchors.verticalCenter: parent.verticalCenter
            TranslatedText {
                key: "invoice_schemas"
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "schemaCount"
                text: qsTr("piece").replace("@PIECE", InvoiceSchemas.invoiceSchemaCount)
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
        }
        AppButton {
            id: toggle
            objectName: "schemaActiveToggle"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            variant: AppButton.Outlined
            key: InvoiceSchemas.isActive ? "show" : "hide"
            radius: AppTheme.pillRadius
            onClicked: InvoiceSchemas.isActive = !InvoiceSchemas.isActive
        }
    }
    PagedListView {
        objectName: "schemaRows"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        model: InvoiceSchemas.rows
        onRefresh: () => InvoiceSchemas.load()
        onLoadMore: InvoiceSchemas.load(true)
        delegate: Item {
            id: entry
            required property int index
            required property var row
            objectName: "schemaRow_" + index
            width: ListView.view.width
            height: row.implicitHeight
            SchemaRow {
                id: row
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                row: entry.row
            }
            HorizontalRule { anchors.bottom: parent.bottom; width: parent.width }
            TapArea {
                anchors.fill: parent
                onTapped: Modals.openSheet(rowMenu, { row: entry.row })
            }
        }
    }
}
