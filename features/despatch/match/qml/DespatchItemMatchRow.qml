import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// One received item and how it is to be matched: a stock found in the stock sheet, or a new
// product or service made from it, with an optional sale price (typed, or a profit over the
// item's price). The card is marked while the item has a pending match.
Rectangle {
    id: card
    // The item's row of the match view model, its list and its index there.
    property var row: ({})
    property bool rematch: false
    property int index: 0
    readonly property var vm: IncomingDespatchMatchViewModel

    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceM
    radius: AppTheme.radiusM
    color: AppTheme.surface
    border.width: card.row.pending ? 2 : 1
    border.color: card.row.pending ? AppTheme.accent : AppTheme.border

    Column {
        id: column
        x: AppTheme.spaceM
        y: AppTheme.spaceM
        width: parent.width - 2 * x
        spacing: AppTheme.spaceS
        Item {
            width: parent.width
            implicitHeight: Math.max(item.implicitHeight, choice.implicitHeight)
            Column {
                id: item
                anchors.verticalCenter: parent.verticalCenter
                width: (parent.width - arrow.width) / 2 - AppTheme.spaceS
                spacing: AppTheme.spaceXs
                Text {
                    objectName: "matchItemName"
                    width: parent.width
                    text: card.row.name || ""
                    wrapMode: Text.WordWrap
                    color: AppTheme.ink
                    font.weight: Font.DemiBold
                }
                Text {
                    width: parent.width
                    visible: text.length > 0
                    text: card.row.detail || ""
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
            }
            Text {
                id: arrow
                anchors.centerIn: parent
                text: Icons.text("arrow_forward")
                font.family: Icons.family
                font.pixelSize: AppTheme.fontTitle
                color: AppTheme.secondaryText
            }
            Column {
                id: choice
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: item.width
                spacing: AppTheme.spaceXs
                // A stock chosen.
                Row {
                    visible: card.row.hasStock
                    width: parent.width
                    spacing: AppTheme.spaceXs
                    Text {
                        objectName: "matchStockName"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - clearStock.width - AppTheme.spaceXs
                        text: card.row.stockName || ""
                        wrapMode: Text.WordWrap
                        color: AppTheme.ink
                    }
                    AppIconButton {
                        id: clearStock
                        objectName: "matchClearStock"
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.glyph("clear")
                        onClicked: card.vm.clearStockAt(card.rematch, card.index)
                    }
                }
                // A new product or service made from the item.
                Row {
                    visible: card.row.createsNew
                    width: parent.width
                    spacing: AppTheme.spaceXs
                    TranslatedText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - closeNew.width - AppTheme.spaceXs
                        key: "new_stock"
                        color: AppTheme.ink
                        font.weight: Font.DemiBold
                    }
                    AppIconButton {
                        id: closeNew
                        objectName: "matchCancelNewStock"
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.glyph("close")
                        onClicked: card.vm.cancelNewStockAt(card.rematch, card.index)
                    }
                }
                FieldRow {
                    visible: card.row.createsNew
                    width: parent.width
                    AppButton {
                        objectName: "matchAsProduct"
                        variant: card.row.isService ? AppButton.Outlined : AppButton.Filled
                        key: "product"
                        onClicked: card.vm.chooseStockTypeAt(card.rematch, card.index, 10)
                    }
                    AppButton {
                        objectName: "matchAsService"
                        variant: card.row.isService ? AppButton.Filled : AppButton.Outlined
                        key: "service"
                        onClicked: card.vm.chooseStockTypeAt(card.rematch, card.index, 20)
                    }
                }
                // Neither yet.
                Row {
                    visible: !card.row.hasStock && !card.row.createsNew
                    anchors.right: parent.right
                    spacing: AppTheme.spaceXs
                    AppIconButton {
                        objectName: "matchNewStock"
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.name: qsTr("new_stock")
                        glyph: Icons.glyph("add")
                        onClicked: card.vm.startNewStockAt(card.rematch, card.index)
                    }
                    AppButton {
                        objectName: "matchSearchStock"
                        anchors.verticalCenter: parent.verticalCenter
                        variant: AppButton.Outlined
                        key: "search_stock"
                        onClicked: card.vm.searchStockAt(card.rematch, card.index)
                    }
                }
            }
        }
        AppTextField {
            id: price
            width: parent.width
            labelKey: "sell_price"
            kind: "amount"
            horizontalAlignment: TextInput.AlignHCenter
            initialValue: card.row.salePriceText || ""
            onChanged: value => card.vm.typeSalePriceAt(card.rematch, card.index, value || "")
            suffix: Component {
                Row {
                    spacing: AppTheme.spaceS
                    AppTextButton {
                        objectName: "matchAddProfit"
                        anchors.verticalCenter: parent.verticalCenter
                        key: "add_profit"
                        onClicked: Modals.openSheet(Qt.resolvedUrl("ProfitPercentSheet.qml"), {
                            onPercent: percent => card.vm.applyProfitAt(card.rematch, card.index,
                                                                        percent)
                        })
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "TL"
                        color: AppTheme.secondaryText
                    }
                }
            }
        }
    }
}
