import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The archive zips saved on this computer for the user and the current company: a row shares
// its zip, its delete button removes the zip and its record after asking.
ListPageScaffold {
    id: page
    objectName: "InvoiceArchiveFilePage"
    title: "invoice_archive"

    Column {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        topPadding: AppTheme.spaceS
        bottomPadding: AppTheme.spaceS
        TranslatedText {
            key: "archived_invoices"
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "archiveCompanyName"
            width: parent.width
            elide: Text.ElideRight
            text: InvoiceArchiveFiles.companyName
            color: AppTheme.secondaryText
        }
    }
    PagedListView {
        objectName: "archiveFiles"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        model: InvoiceArchiveFiles.rows
        delegate: Item {
            id: file
            required property int index
            required property var modelData
            objectName: "archiveFile_" + index
            width: ListView.view.width
            height: lines.implicitHeight + 2 * AppTheme.spaceM
            TapArea {
                anchors.fill: parent
                onTapped: InvoiceArchiveFiles.share(file.index)
            }
            Text {
                id: icon
                x: AppTheme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                font.family: Icons.family
                font.pixelSize: AppTheme.iconXl
                text: Icons.text("archive")
                color: AppTheme.primary
            }
            Column {
                id: lines
                anchors.left: icon.right
                anchors.leftMargin: AppTheme.spaceM
                anchors.right: remove.left
                y: AppTheme.spaceM
                spacing: AppTheme.spaceXxs
                Text { text: file.modelData.startText; color: AppTheme.ink }
                Text { text: file.modelData.endText; color: AppTheme.ink }
                Text {
                    topPadding: AppTheme.spaceXs
                    text: file.modelData.countText
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
            }
            AppIconButton {
                id: remove
                objectName: "archiveFileDelete"
                anchors.right: parent.right
                anchors.rightMargin: AppTheme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                glyph: Icons.glyph("delete")
                color: AppTheme.badge
                onClicked: InvoiceArchiveFiles.confirmDelete(file.index)
            }
            HorizontalRule { anchors.bottom: parent.bottom; width: parent.width }
        }
    }
}
