import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.TaxOffice

// The tax office's e-notices, page by page; whoever opens the page has loaded the first one.
Rectangle {
    id: page
    objectName: "DivdNoticePage"
    color: AppTheme.surface

    Component {
        id: attachmentsSheet
        DivdNoticeAttachmentsSheet { }
    }
    Connections {
        target: DivdNotices
        function onAttachmentsLoaded() { Modals.openSheet(attachmentsSheet, {}) }
    }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "divd"
    }
    Row {
        id: count
        anchors.top: topBar.bottom
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        topPadding: AppTheme.spaceM
        bottomPadding: AppTheme.spaceS
        spacing: AppTheme.spaceS
        TranslatedText {
            key: "divd_notices"
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "divdNoticeCount"
            text: qsTr("piece").replace("@PIECE", String(DivdNotices.noticeTotal))
            color: AppTheme.muted
        }
    }
    PagedListView {
        objectName: "divdNoticeRows"
        anchors.top: count.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        model: DivdNotices.noticeRows
        onRefresh: () => DivdNotices.reload()
        onLoadMore: DivdNotices.loadMore()
        delegate: Column {
            id: tile
            required property int index
            required property var modelData
            objectName: "divdNotice_" + index
            width: ListView.view.width
            Row {
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                height: Math.max(texts.implicitHeight, AppTheme.rowHeight) + 2 * AppTheme.spaceS
                spacing: AppTheme.spaceM
                Text {
                    id: readMark
                    objectName: tile.modelData.read ? "noticeRead" : "noticeUnread"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Icons.text(tile.modelData.read ? "done_all" : "email")
                    font.family: Icons.family
                    font.pixelSize: AppTheme.iconL
                    color: tile.modelData.read ? AppTheme.ink : AppTheme.accent
                }
                Column {
                    id: texts
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - readMark.width - documentButton.width - attachmentsButton.width
                           - 3 * parent.spacing
                    Text {
                        width: parent.width
                        text: tile.modelData.unit
                        color: AppTheme.ink
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: tile.modelData.number
                        color: AppTheme.ink
                        elide: Text.ElideRight
                    }
                    Item { width: 1; height: AppTheme.spaceXs }
                    Text {
                        width: parent.width
                        text: tile.modelData.kind
                        color: AppTheme.muted
                        wrapMode: Text.Wrap
                    }
                }
                AppIconButton {
                    id: documentButton
                    objectName: "noticeDocument_" + tile.index
                    Accessible.name: qsTr("divd_notices")
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.glyph("picture_as_pdf")
                    iconSize: AppTheme.iconL
                    onClicked: DivdNotices.openDocument(tile.index)
                }
                AppIconButton {
                    id: attachmentsButton
                    objectName: "noticeAttachments_" + tile.index
                    Accessible.name: qsTr("divd_additional_doc_title")
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.glyph("view_list")
                    iconSize: AppTheme.iconL
                    onClicked: DivdNotices.showAttachments(tile.index)
                }
            }
            HorizontalRule {
                width: parent.width
                visible: tile.index < tile.ListView.view.count - 1
            }
        }
    }
}
