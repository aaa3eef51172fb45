import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The company's cash accounts with their balances; a row's sheet makes one passive or active
// again.
ListPageScaffold {
    objectName: "CashPage"
    addLabel: "add_cash"
    onAdd: () => CashViewModel.openFormForCash()
    onFirstLoad: CashLists.load()

    Component {
        id: rowSheet
        OptionsSheet {
            id: sheet
            objectName: "cashRowSheet"
            required property var row
            header: Component {
                RecordListCard {
                    width: sheet.width
                    title: sheet.row.title
                    noOptions: true
                }
            }
            readonly property var run: ({
                toggle: () => CashViewModel.toggleActivePassive(sheet.row.id),
                transactions: () => CashLists.openTransactions(sheet.row.id)
            })
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: sheet.run[entry.action]
            }))
        }
    }

    Item {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceS
        width: parent.width - 2 * x
        height: Math.max(title.implicitHeight, toggle.height)
        TranslatedText {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - toggle.width
            key: "cash_list"
            elide: Text.ElideRight
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Row {
            id: toggle
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            AppIconButton {
                objectName: "showDisabledIcon"
                anchors.verticalCenter: parent.verticalCenter
                glyph: CashLists.showDisabled ? Icons.glyph("visibility")
                                              : Icons.glyph("visibility_off")
                onClicked: CashLists.flipShowDisabled()
            }
            AppTextButton {
                objectName: "showDisabledButton"
                anchors.verticalCenter: parent.verticalCenter
                key: CashLists.showDisabled ? "show" : "hide"
                onClicked: CashLists.flipShowDisabled()
            }
        }
    }
    PagedListView {
        objectName: "cashRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.controlHeight + AppTheme.spaceXl
        width: parent.width
        model: CashLists.rows
        onRefresh: () => CashLists.load()
        delegate: Rectangle {
            id: cashRow
            required property int index
            required property var row
            objectName: "cashRow_" + index
            width: ListView.view.width
            implicitHeight: AppTheme.rowHeight
            color: AppTheme.surface
            TapArea {
                anchors.fill: parent
                onTapped: Modals.openSheet(rowSheet, { row: cashRow.row })
            }
            Text {
                objectName: "cashTitle"
                x: AppTheme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - remText.width - 3 * AppTheme.spaceL
                text: cashRow.row.title
                elide: Text.ElideRight
                color: cashRow.row.disabled ? AppTheme.secondaryText : AppTheme.ink
                font.weight: Font.DemiBold
            }
            AmountText {
                id: remText
                objectName: "cashRem"
                anchors.right: parent.right
                anchors.rightMargin: AppTheme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                amount: cashRow.row.rem
                symbol: cashRow.row.currencyCode
            }
            HorizontalRule {
                anchors.bottom: parent.bottom
                x: AppTheme.spaceL
                width: parent.width - 2 * x
            }
        }
    }
}
