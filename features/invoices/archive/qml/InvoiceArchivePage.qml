import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The archived invoices of a range, a page of 20 at a time, with its filter sheet and the zip
// export; a row previews or shares its archived document. Loaded before it opens.
ListPageScaffold {
    id: page
    objectName: "InvoiceArchivePage"
    firstLoadStart: ListPageScaffold.NoLoad
    title: "invoice_archive"
    showMore: true
    moreGlyph: Icons.glyph("archive")
    onMore: () => InvoiceArchive.openSavedArchives()

    Component {
        id: exportMenu
        OptionsSheet {
            objectName: "archiveExportMenu"
            titleKey: "other"
            tiles: [
                { labelKey: "export", glyph: Icons.glyph("file_download"),
                  onPressed: () => InvoiceArchive.openExportSheet() }
            ]
        }
    }
    Component {
        id: shareMenu
        OptionsSheet {
            id: shareSheet
            property int row: -1
            objectName: "archiveShareMenu"
            titleKey: "select_document_type"
            tiles: [
                { labelKey: "share_as_ubl", glyph: Icons.glyph("code"),
                  onPressed: () => InvoiceArchive.openDocument(shareSheet.row, "ubl") },
                { labelKey: "share_as_pdf", glyph: Icons.glyph("picture_as_pdf"),
                  onPressed: () => InvoiceArchive.openDocument(shareSheet.row, "pdf") }
            ]
        }
    }
    Component {
        id: rowMenu
        OptionsSheet {
            id: menu
            property int row: -1
            property var line: ({})
            objectName: "archiveRowMenu"
            // The loader sizes its item to the sheet: the card sits inside with the margins.
            header: Component {
                Item {
                    implicitHeight: headerCard.implicitHeight
                    InvoiceArchiveCard {
                        id: headerCard
                        x: AppTheme.spaceL
                        width: parent.width - 2 * x
                        row: menu.line
                        sheetMode: true
                    }
                }
            }
            tiles: [
                { labelKey: "preview", glyph: Icons.glyph("visibility"),
                  onPressed: () => InvoiceArchive.openDocument(menu.row, "preview") },
                { labelKey: "share", glyph: Icons.glyph("share"),
                  onPressed: () => { Modals.closeTop(); Modals.openSheet(shareMenu, { row: menu.row }) } }
            ]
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
            height: Math.max(heading.implicitHeight, chips.implicitHeight)
            TranslatedText {
                id: heading
                anchors.verticalCenter: parent.verticalCenter
                key: "invoice_archive"
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.DemiBold
            }
            Row {
                id: chips
                anchors.right: parent.right
                spacing: AppTheme.spaceS
                AppButton {
                    objectName: "archiveFilterButton"
                    variant: AppButton.Outlined
                    key: "filter"
                    radius: AppTheme.pillRadius
                    onClicked: InvoiceArchive.openFilter()
                }
                AppButton {
                    objectName: "archiveExportButton"
                    variant: AppButton.Outlined
                    key: "export"
                    radius: AppTheme.pillRadius
                    onClicked: Modals.openSheet(exportMenu)
                }
            }
        }
        Text {
            objectName: "archiveCount"
            visible: InvoiceArchive.invoiceCount > 0
            text: qsTr("piece").replace("@PIECE", InvoiceArchive.invoiceCount)
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Text {
            objectName: "archiveRange"
            text: InvoiceArchive.rangeText
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        DateRangeFilterSelector {
            objectName: "archiveRangeSelector"
            width: parent.width
            selectedType: InvoiceArchive.dateFilter
            onChanged: type => { InvoiceArchive.chooseRange(type); list.positionViewAtBeginning() }
            onRemoved: { InvoiceArchive.removeRange(); list.positionViewAtBeginning() }
        }
    }
    PagedListView {
        id: list
        objectName: "archiveRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        model: InvoiceArchive.rows
        onRefresh: () => InvoiceArchive.reload()
        onLoadMore: InvoiceArchive.loadMore()
        delegate: InvoiceArchiveCard {
            id: card
            required property int index
            objectName: "archiveRow_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            onTapped: Modals.openSheet(rowMenu, { row: card.index, line: card.row })
        }
    }
}
