import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.TaxOffice

// A list of notices, page by page: the tax office's own or other institutions'; whoever opens
// the page has loaded the first one. `notices` is the list's view model.
Rectangle {
    id: page
    required property var notices
    required property string titleKey
    color: AppTheme.surface

    Component {
        id: attachmentsSheet
        DivdNoticeAttachmentsSheet { notices: page.notices }
    }
    Connections {
        target: page.notices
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
            key: page.titleKey
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "divdNoticeCount"
            text: qsTr("piece").replace("@PIECE", String(page.notices.noticeTotal))
            color: AppTheme.muted
        }
    }
    PagedListView {
        objectName: "divdNoticeRows"
        anchors.top: count.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        model: page.notices.noticeRowModel
        onRefresh: () => page.notices.reload()
        onLoadMore: page.notices.loadMore()
        delegate: Column {
            id: tile
            required property int index
            required property var row
            objectName: "divdNotice_" + index
            width: ListView.view.width
            Row {
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                height: Math.max(texts.implicitHeight, AppTheme.rowHeight) + 2 * AppTheme.spaceS
                spacing: AppTheme.spaceM
                Text {
                    id: readMark
                    objectName: tile.row.read ? "noticeRead" : "noticeUnread"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Icons.text(tile.row.read ? "done_all" : "email")
                    font.family: Icons.family
                    font.pixelSize: AppTheme.iconL
                    color: tile.row.read ? AppTheme.ink : AppTheme.accent
                }
                Column {
                    id: texts
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - readMark.width - documentButton.width - attachmentsButton.width
                           - 3 * parent.spacing
                    Text {
                        width: parent.width
                        text: tile.row.unit
                        color: AppTheme.ink
                        font.weight: Font.DemiBold
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: tile.row.number
                        color: AppTheme.ink
                        elide: Text.ElideRight
                    }
                    Item { width: 1; height: AppTheme.spaceXs }
                    Text {
                        width: parent.width
                        text: tile.row.kind
                        color: AppTheme.muted
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "noticeDate_" + tile.index
                        width: parent.width
                        visible: text.length > 0
                        text: tile.row.date
                        color: AppTheme.muted
                        font.pixelSize: AppTheme.fontCaption
                        elide: Text.ElideRight
                    }
                }
                AppIconButton {
                    id: documentButton
                    objectName: "noticeDocument_" + tile.index
                    Accessible.name: qsTr(page.titleKey)
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.glyph("picture_as_pdf")
                    iconSize: AppTheme.iconL
                    onClicked: page.notices.openDocument(tile.index)
                }
                AppIconButton {
                    id: attachmentsButton
                    objectName: "noticeAttachments_" + tile.index
                    Accessible.name: qsTr("divd_additional_doc_title")
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.glyph("view_list")
                    iconSize: AppTheme.iconL
                    onClicked: page.notices.showAttachments(tile.index)
                }
            }
            HorizontalRule {
                width: parent.width
                visible: tile.index < tile.ListView.view.count - 1
            }
        }
    }
}
