import QtQuick
import Brantel.Shell
import Brantel.Kit

// The body the collection and payment lists share: the title with the filter and export
// buttons, the count and total, the span, the search, the currency and date chips and the
// rows. `list` is GetMoneyReceipts or PaymentReceipts.
Item {
    id: layout
    required property var list
    property string titleKey

    Component {
        id: exportSheet
        OptionsSheet {
            titleKey: "other"
            tiles: [{ labelKey: "export", glyph: Icons.glyph("file_download"),
                      onPressed: () => layout.list.exportList() }]
        }
    }
    Component {
        id: filterSheet
        ReceiptFilterSheet { list: layout.list; titleKey: layout.titleKey }
    }
    Component {
        id: rowSheet
        OptionsSheet {
            id: sheet
            objectName: "receiptRowSheet"
            required property var row
            header: Component {
                ReceiptRow { width: sheet.width; row: sheet.row }
            }
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: () => layout.list.runRowAction(entry.action, sheet.row.id)
            }))
        }
    }

    Column {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        topPadding: AppTheme.spaceS
        spacing: AppTheme.spaceXs
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, tools.implicitHeight)
            TranslatedText {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - tools.width
                key: layout.titleKey
                elide: Text.ElideRight
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            Row {
                id: tools
                anchors.right: parent.right
                AppIconButton {
                    objectName: "receiptFilterButton"
                    glyph: Icons.glyph("filter_alt")
                    onClicked: Modals.openSheet(filterSheet)
                }
                AppIconButton {
                    objectName: "receiptExportButton"
                    glyph: Icons.glyph("file_upload")
                    onClicked: Modals.openSheet(exportSheet)
                }
            }
        }
        Item {
            width: parent.width
            height: count.implicitHeight
            Text {
                id: count
                objectName: "receiptCount"
                text: qsTr("piece").replace("@PIECE", layout.list.count)
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Text {
                objectName: "receiptTotal"
                anchors.right: parent.right
                text: layout.list.totalText
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
        }
        Text {
            objectName: "receiptRange"
            text: layout.list.rangeText
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        SearchField {
            id: search
            objectName: "receiptSearch"
            width: parent.width
            hintKey: "search"
            onSearch: text => layout.list.search(text)
            onClear: () => layout.list.search("")
        }
        Row {
            anchors.right: parent.right
            spacing: AppTheme.spaceS
            CurrencyFilterSelector {
                objectName: "receiptCurrency"
                currencies: layout.list.currencyChoices()
                selected: layout.list.currency
                onChanged: currency => layout.list.chooseCurrency(currency)
            }
            DateRangeFilterSelector {
                objectName: "receiptDateRange"
                width: implicitWidth
                showYears: true
                selectedType: layout.list.dateFilterType
                onChanged: type => layout.list.chooseDateRange(type)
                onRemoved: layout.list.chooseDateRange(0)
            }
        }
    }
    PagedListView {
        objectName: "receiptRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.controlHeight + AppTheme.spaceXl
        width: parent.width
        model: layout.list.rows
        onRefresh: () => layout.list.load()
        onLoadMore: layout.list.loadMore()
        delegate: ReceiptRow {
            required property int index
            objectName: "receiptRow_" + index
            width: ListView.view.width
            onTap: () => Modals.openSheet(rowSheet, { row: row })
        }
    }
}
