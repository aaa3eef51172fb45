import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// One purchase item and how it is to be matched: a picked stock card, a new card as a product
// or a service, or nothing yet; and the sale price, typed or raised from the unit price by a
// profit percent. The border turns green while the item has a decision.
Rectangle {
    id: card
    required property var row
    property Component profitDialog: null
    implicitHeight: content.implicitHeight + 2 * AppTheme.spaceM
    radius: AppTheme.radiusM
    color: AppTheme.surface
    border.width: 1
    border.color: row.matched ? AppTheme.accent : AppTheme.border

    // The backend's proposal counts as decided once the row is first built; after the view is
    // done building, as the decision changes the rows it builds.
    Component.onCompleted: {
        const id = row.id
        Qt.callLater(() => ExpenseMatches.rowShown(id))
    }

    // The profit dialog's price, written into the field without counting as typing.
    property bool writingPrice: false
    function showPrice(price) {
        writingPrice = true
        priceField.field.setValueAsTyped(Format.amount(price, 4))
        writingPrice = false
    }

    component Choice: Item {
        id: choice
        required property string key
        required property bool checked
        signal picked()
        implicitWidth: choiceRow.implicitWidth
        implicitHeight: choiceRow.implicitHeight
        Row {
            id: choiceRow
            spacing: AppTheme.spaceXs
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: AppTheme.iconS
                height: width
                radius: width / 2
                border.width: 2
                border.color: choice.checked ? AppTheme.primary : AppTheme.inactive
                Rectangle {
                    anchors.centerIn: parent
                    visible: choice.checked
                    width: parent.width / 2
                    height: width
                    radius: width / 2
                    color: AppTheme.primary
                }
            }
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: choice.key
                font.pixelSize: AppTheme.fontCaption
            }
        }
        TapArea {
            anchors.fill: parent
            onTapped: choice.picked()
        }
    }

    Column {
        id: content
        x: AppTheme.spaceM
        y: AppTheme.spaceM
        width: parent.width - 2 * x
        spacing: AppTheme.spaceS
        Row {
            width: parent.width
            spacing: AppTheme.spaceS
            Column {
                width: (parent.width - arrow.width - 2 * parent.spacing) / 2
                spacing: AppTheme.spaceXxs
                Text {
                    objectName: "matchItemName"
                    width: parent.width
                    text: card.row.name
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.DemiBold
                }
                AmountText {
                    visible: card.row.hasUnitPrice
                    amount: card.row.unitPrice
                    symbol: ""
                    pixelSize: AppTheme.fontBody
                }
                Text {
                    visible: card.row.hasUnitPrice
                    width: parent.width
                    text: card.row.unitText
                    elide: Text.ElideRight
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
            }
            Text {
                id: arrow
                anchors.verticalCenter: parent.verticalCenter
                text: Icons.text("compare_arrows")
                font.family: Icons.family
                font.pixelSize: AppTheme.iconL
                color: AppTheme.inactive
            }
            Item {
                width: (parent.width - arrow.width - 2 * parent.spacing) / 2
                height: Math.max(picked.visible ? picked.implicitHeight : 0,
                                 undecided.visible ? undecided.implicitHeight : 0,
                                 newCard.visible ? newCard.implicitHeight : 0)
                Row {
                    id: picked
                    visible: card.row.mode === "stock"
                    width: parent.width
                    spacing: AppTheme.spaceXs
                    Text {
                        objectName: "matchStockName"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - clearStock.width - parent.spacing
                        text: card.row.stockName
                        wrapMode: Text.Wrap
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.fontBody
                        font.weight: Font.DemiBold
                    }
                    AppIconButton {
                        id: clearStock
                        objectName: "matchClearStock"
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.glyph("close")
                        iconSize: AppTheme.iconM
                        color: AppTheme.badge
                        onClicked: ExpenseMatches.removeStock(card.row.id)
                    }
                }
                Row {
                    id: undecided
                    visible: card.row.mode === "none"
                    anchors.right: parent.right
                    spacing: AppTheme.spaceXs
                    AppIconButton {
                        objectName: "matchNewStock"
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.glyph("add")
                        color: AppTheme.primary
                        onClicked: ExpenseMatches.newStock(card.row.id)
                    }
                    AppButton {
                        objectName: "matchSearchStock"
                        anchors.verticalCenter: parent.verticalCenter
                        variant: AppButton.Outlined
                        key: "search_stock"
                        onClicked: ExpenseMatches.searchStock(card.row.id)
                    }
                }
                Column {
                    id: newCard
                    visible: card.row.mode === "new"
                    width: parent.width
                    spacing: AppTheme.spaceXxs
                    Row {
                        spacing: AppTheme.spaceXs
                        TranslatedText {
                            objectName: "matchNewStockText"
                            anchors.verticalCenter: parent.verticalCenter
                            key: "new_stock"
                            color: AppTheme.primary
                            font.weight: Font.DemiBold
                        }
                        AppIconButton {
                            objectName: "matchLeaveNewStock"
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: Icons.glyph("close")
                            iconSize: AppTheme.iconM
                            color: AppTheme.badge
                            onClicked: ExpenseMatches.leaveNewStock(card.row.id)
                        }
                    }
                    Row {
                        spacing: AppTheme.spaceM
                        Choice {
                            objectName: "matchTypeGoods"
                            key: "product"
                            checked: card.row.stockType === 10
                            onPicked: ExpenseMatches.chooseStockType(card.row.id, 10)
                        }
                        Choice {
                            objectName: "matchTypeServices"
                            key: "service"
                            checked: card.row.stockType === 20
                            onPicked: ExpenseMatches.chooseStockType(card.row.id, 20)
                        }
                    }
                }
            }
        }
        AppTextField {
            id: priceField
            objectName: "matchSalePrice"
            width: parent.width
            labelKey: "sell_price"
            kind: "money"
            horizontalAlignment: TextInput.AlignHCenter
            pageText: ExpenseMatches.salePriceText(card.row.id)
            onChanged: value => {
                if (!card.writingPrice)
                    ExpenseMatches.typeSalePrice(card.row.id, priceField.text)
            }
            suffix: Row {
                spacing: AppTheme.spaceXs
                AppTextButton {
                    objectName: "matchAddProfit"
                    anchors.verticalCenter: parent.verticalCenter
                    key: "add_profit"
                    color: AppTheme.primary
                    onClicked: Modals.openSheet(card.profitDialog, {
                        applyPercent: percentText => {
                            const price = ExpenseMatches.applyProfit(card.row.id,
                                                                            percentText)
                            if (price === null || price === undefined)
                                return false
                            card.showPrice(price)
                            return true
                        }
                    })
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "TL"
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontBody
                }
            }
        }
    }
}
