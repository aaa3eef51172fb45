import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The stock picker of the expense item matching: the item's current match above the company's
// stocks, a search over them and a new stock on the fly; a tap picks the stock.
SheetScaffold {
    id: sheet
    objectName: "StockMatchPickerSheet"
    property var picker: null
    readonly property var current: picker ? picker.currentMatch : ({})
    readonly property bool hasCurrent: current.id !== undefined
    windowShare: 0.8

    Component.onCompleted: QuickStocks.sheetOpened()

    component MatchCard: Rectangle {
        id: card
        required property var row
        property bool isCurrent: false
        property var onTap: null
        implicitHeight: cardColumn.implicitHeight + AppTheme.compactCardPadding
        radius: AppTheme.radiusM
        border.width: 1
        border.color: isCurrent ? AppTheme.accent : AppTheme.border
        color: AppTheme.surface
        Column {
            id: cardColumn
            x: AppTheme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * x
            spacing: AppTheme.spaceXs
            Text {
                width: parent.width
                text: card.row.name
                elide: Text.ElideRight
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            Text {
                width: parent.width
                visible: !card.isCurrent
                text: card.row.balanceLine
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Row {
                spacing: AppTheme.spaceS
                AmountText {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: card.row.hasPrice
                    amount: card.row.amount
                    symbol: card.row.currencyCode
                    pixelSize: AppTheme.fontBody
                }
                StockBadge {
                    anchors.verticalCenter: parent.verticalCenter
                    key: card.row.key
                    fill: AppTheme[card.row.tone]
                }
            }
        }
        TapArea {
            anchors.fill: parent
            radius: card.radius
            onTapped: if (card.onTap) card.onTap()
        }
    }

    Column {
        id: head
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceS
        TranslatedText {
            width: parent.width
            key: "select_stocks"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        SearchField {
            objectName: "matchPickerSearch"
            width: parent.width
            hintKey: "search"
            hideSearchButton: true
            text: QuickStocks.searchText
            onSearch: text => QuickStocks.search(text)
            onClear: () => QuickStocks.clearSearch()
            onAdd: () => QuickStocks.openAddForm()
        }
        Row {
            visible: sheet.hasCurrent
            spacing: AppTheme.spaceS
            Text {
                text: Icons.text("search")
                font.family: Icons.family
                font.pixelSize: AppTheme.fontTitle
                color: AppTheme.accent
            }
            Text {
                objectName: "currentMatchHeading"
                anchors.verticalCenter: parent.verticalCenter
                text: "Mevcut/Potansiyel Eşleşme"
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
        }
        Loader {
            width: parent.width
            active: sheet.hasCurrent
            sourceComponent: MatchCard {
                objectName: "currentMatchCard"
                row: sheet.current
                isCurrent: true
                onTap: () => sheet.picker.pickCurrentMatch()
            }
        }
    }
    PagedListView {
        objectName: "matchPickerRows"
        anchors.top: head.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceS
        model: sheet.picker ? sheet.picker.rows : null
        onLoadMore: QuickStocks.loadMore()
        delegate: MatchCard {
            required property int index
            objectName: "matchPickerRow_" + index
            width: ListView.view.width
            onTap: () => sheet.picker.pick(row.id)
        }
    }
}
