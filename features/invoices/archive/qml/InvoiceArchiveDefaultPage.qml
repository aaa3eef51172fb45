import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// Where the UBL archive starts: the periods the backend proposes, newest first, each telling
// whether its invoices are all archived; a period opens its list. Loaded before it opens.
ListPageScaffold {
    id: page
    objectName: "InvoiceArchiveDefaultPage"
    title: "invoice_archive"
    showMore: true
    moreGlyph: Icons.glyph("archive")
    onMore: () => InvoiceArchive.openSavedArchives()

    PagedListView {
        id: list
        objectName: "archivePeriods"
        anchors.fill: parent
        model: InvoiceArchive.defaultRows
        onRefresh: () => InvoiceArchive.reloadDefaults()
        header: Column {
            x: AppTheme.spaceL
            width: list.width - 2 * x
            topPadding: AppTheme.spaceS
            bottomPadding: AppTheme.spaceM
            spacing: AppTheme.spaceXs
            TranslatedText {
                key: "invoice_archive"
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.DemiBold
            }
            TranslatedText {
                width: parent.width
                key: "invoice_archive_default_desc"
                wrapMode: Text.WordWrap
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
        }
        delegate: Item {
            id: period
            required property int index
            required property var modelData
            objectName: "archivePeriod_" + index
            width: ListView.view.width
            height: lines.implicitHeight + 2 * AppTheme.spaceM
            Column {
                id: lines
                x: AppTheme.spaceL
                y: AppTheme.spaceM
                width: parent.width - 2 * x - arrow.width
                spacing: AppTheme.spaceXxs
                Text { text: period.modelData.startText; color: AppTheme.ink; font.weight: Font.DemiBold }
                Text { text: period.modelData.endText; color: AppTheme.ink; font.weight: Font.DemiBold }
                Text {
                    topPadding: AppTheme.spaceXs
                    text: period.modelData.countText
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
                Row {
                    spacing: AppTheme.spaceXs
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: Icons.family
                        font.pixelSize: AppTheme.iconS
                        text: Icons.text(period.modelData.completed ? "check_circle" : "info")
                        color: period.modelData.completed ? AppTheme.accent : AppTheme.amber
                    }
                    TranslatedText {
                        objectName: "archivePeriodState"
                        anchors.verticalCenter: parent.verticalCenter
                        key: period.modelData.stateKey
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.fontCaption
                    }
                }
            }
            Text {
                id: arrow
                anchors.right: parent.right
                anchors.rightMargin: AppTheme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                font.family: Icons.family
                font.pixelSize: AppTheme.iconL
                text: Icons.text("chevron_right")
                color: AppTheme.inactive
            }
            HorizontalRule { anchors.bottom: parent.bottom; width: parent.width }
            TapArea {
                anchors.fill: parent
                onTapped: InvoiceArchive.openPeriod(period.index)
            }
        }
    }
}
