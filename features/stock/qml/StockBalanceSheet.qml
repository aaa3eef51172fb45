import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The warehouse balances of the stock chosen in an item form, as they were when it opened.
SheetScaffold {
    id: sheet
    objectName: "stockBalanceSheet"
    // { titles, rows } of the balance rows.
    property var source: ({ titles: [], rows: [] })
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        Row {
            spacing: AppTheme.spaceS
            AppIconButton {
                objectName: "balanceSheetClose"
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.glyph("close")
                onClicked: sheet.route.close()
            }
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: "outgoing_product_or_services_balance"
                elide: Text.ElideRight
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
        }
        EmptyState {
            width: parent.width
            visible: sheet.source.rows.length === 0
        }
        BalanceTable {
            width: parent.width
            visible: sheet.source.rows.length > 0
            source: sheet.source
        }
    }
}
