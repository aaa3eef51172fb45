import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// Every item of one purchase invoice, to change how it is tied to stock cards; the invoice's
// card opens its lines, "rematch" sends the decisions.
ListPageScaffold {
    id: page
    objectName: "StockRematchPage"
    title: "rematch_stocks_or_services"
    readonly property var vm: ExpenseMatches

    Component {
        id: profitSheet
        ProfitPercentDialog {}
    }
    Component {
        id: itemsSheet
        SheetScaffold {
            id: sheet
            objectName: "RematchInvoiceItemsSheet"
            windowShare: 0.7
            cancelAction: () => sheet.route.close()
            Column {
                id: sheetHead
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: sheet.width - 2 * x
                spacing: AppTheme.spaceXs
                TranslatedText {
                    key: "stock_list"
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "rematchItemsCount"
                    text: qsTr("piece").replace("@PIECE", page.vm.invoiceItemRows.length)
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
            }
            ListView {
                anchors.top: sheetHead.bottom
                anchors.topMargin: AppTheme.spaceS
                anchors.bottom: parent.bottom
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                clip: true
                spacing: AppTheme.spaceS
                model: page.vm.invoiceItemRows
                delegate: Rectangle {
                    id: line
                    required property var modelData
                    required property int index
                    objectName: "rematchItemLine_" + index
                    width: ListView.view.width
                    implicitHeight: lineTexts.implicitHeight + AppTheme.compactCardPadding
                    radius: AppTheme.radiusM
                    border.width: 1
                    border.color: AppTheme.border
                    Column {
                        id: lineTexts
                        x: AppTheme.spaceM
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 2 * x
                        spacing: AppTheme.spaceXxs
                        Text {
                            width: parent.width
                            text: line.modelData.name
                            elide: Text.ElideRight
                            color: AppTheme.ink
                            font.weight: Font.DemiBold
                        }
                        Row {
                            spacing: AppTheme.spaceS
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: line.modelData.quantityText + " x"
                                color: AppTheme.secondaryText
                                font.pixelSize: AppTheme.fontCaption
                            }
                            AmountText {
                                anchors.verticalCenter: parent.verticalCenter
                                amount: line.modelData.unitPrice
                                symbol: line.modelData.currencyCode
                                pixelSize: AppTheme.fontBody
                            }
                        }
                    }
                }
            }
        }
    }

    Column {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        topPadding: AppTheme.spaceS
        spacing: AppTheme.spaceXs
        TranslatedText {
            width: parent.width
            key: "rematch_stocks_or_services"
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.Bold
        }
        TranslatedText {
            width: parent.width
            key: "rematch_stocks_or_services_desc"
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Loader {
            objectName: "rematchInvoice"
            width: parent.width
            active: page.vm.rematchInvoiceRow.id !== undefined
            sourceComponent: InvoiceListItem {
                width: header.width
                row: page.vm.rematchInvoiceRow
                onTap: () => Modals.openSheet(itemsSheet)
            }
        }
        TranslatedText {
            width: parent.width
            key: "rematchable_stocks_or_services"
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "rematchCounter"
            text: page.vm.decisionCount + "/"
                  + qsTr("piece").replace("@PIECE", page.vm.rematchableCount)
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
    }
    PagedListView {
        objectName: "rematchRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        bottomMargin: AppTheme.controlHeight + AppTheme.spaceXl
        spacing: AppTheme.spaceS
        model: page.vm.rematchRows
        onRefresh: () => page.vm.refreshRematch()
        delegate: ExpenseMatchItemRow {
            required property int index
            objectName: "rematchRow_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            profitDialog: profitSheet
        }
    }
    AddActionButton {
        objectName: "rematchButton"
        visible: page.vm.selectedItemCount > 0
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: AppTheme.spaceL
        label: "rematch"
        iconSource: ""
        onPressed: () => page.vm.match()
    }
}
