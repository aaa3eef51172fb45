import QtQuick
import Brantel.Shell
import Brantel.Kit

// The body both invoice lists share: the title and toolbar, the count and total, the date chip
// (or the select-all row in export mode) and the paged cards. `list` is the list's view model.
Item {
    id: layout
    required property var list
    property string titleKey
    property bool income: false
    property var onMatchStock: null
    property var exportOptions: []
    property Component filterSheet: null
    readonly property alias rowsView: rows

    Component {
        id: exportSheet
        OptionsSheet {
            objectName: "invoiceExportSheet"
            titleKey: "other"
            tiles: layout.exportOptions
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
                objectName: "invoiceListTitle"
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
                spacing: AppTheme.spaceXxs
                AppIconButton {
                    objectName: "matchStockButton"
                    visible: layout.onMatchStock !== null && !layout.list.exportMode
                    glyph: Icons.glyph("compare_arrows")
                    onClicked: layout.onMatchStock()
                }
                AppIconButton {
                    objectName: "invoiceFilterButton"
                    visible: !layout.list.exportMode
                    glyph: Icons.glyph("filter_alt")
                    color: AppTheme.badge
                    onClicked: Modals.openSheet(layout.filterSheet)
                }
                AppTextButton {
                    objectName: "leaveExportButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: layout.list.exportMode
                    key: layout.income ? "close" : "cancel"
                    color: AppTheme.errorInk
                    onClicked: layout.list.leaveExportMode()
                }
                AppIconButton {
                    objectName: "invoiceExportButton"
                    glyph: layout.list.exportMode && (layout.list.anyPicked || !layout.income)
                           ? Icons.glyph("picture_as_pdf") : Icons.glyph("file_upload")
                    color: !layout.list.exportMode ? AppTheme.ink
                           : layout.list.anyPicked ? AppTheme.accent : AppTheme.muted
                    onClicked: layout.list.exportMode ? layout.list.exportPicked()
                                                      : Modals.openSheet(exportSheet)
                }
            }
        }
        Row {
            spacing: AppTheme.spaceL
            Text {
                objectName: "invoiceListCount"
                visible: layout.list.invoiceCount > 0
                text: (layout.list.exportMode ? layout.list.pickedCount + "/" : "")
                      + qsTr("piece").replace("@PIECE", layout.list.invoiceCount)
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Text {
                objectName: "invoiceListTotal"
                visible: layout.list.invoiceTotal > 0
                text: qsTr("total").replace("@TOTAL", Format.amount(layout.list.invoiceTotal) + " TL")
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
        }
        DateRangeFilterSelector {
            objectName: "invoiceDateRange"
            visible: !layout.list.exportMode
            width: parent.width
            showYears: true
            selectedType: layout.list.dateFilterType
            onChanged: type => layout.list.chooseDateRange(type)
            onRemoved: layout.list.chooseDateRange(0)
        }
        Row {
            visible: layout.list.exportMode
            spacing: AppTheme.spaceXs
            AppIconButton {
                objectName: "selectAllInvoices"
                anchors.verticalCenter: parent.verticalCenter
                unthrottled: true
                glyph: layout.list.allPicked ? Icons.glyph("check_box") : Icons.glyph("check_box_outline_blank")
                color: layout.list.allPicked ? AppTheme.primary : AppTheme.inactive
                onClicked: layout.list.setAllPicked(!layout.list.allPicked)
            }
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: "select_all"
            }
        }
    }
    // After a new range the list glides back to its first row.
    NumberAnimation {
        id: backToTop
        target: rows
        property: "contentY"
        duration: 750
        easing.type: Easing.Linear
    }
    Connections {
        target: layout.list
        function onScrollToTop() {
            backToTop.to = rows.originY
            backToTop.restart()
        }
    }
    PagedListView {
        id: rows
        objectName: "invoiceRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        // The add button's room below the last row.
        anchors.bottomMargin: AppTheme.controlHeight + AppTheme.spaceXl
        width: parent.width
        // The list is always of a range; other days may well have invoices.
        emptyMessage: "no_invoice_in_range"
        model: layout.list.rows
        onRefresh: () => layout.list.load(false)
        onLoadMore: layout.list.loadMore()
        delegate: InvoiceListItem {
            required property int index
            objectName: "invoiceRow_" + index
            width: ListView.view.width
            exportMode: layout.list.exportMode
            onTap: () => layout.list.tapInvoice(row.id)
            onPick: () => layout.list.togglePick(row.id)
        }
    }
}
