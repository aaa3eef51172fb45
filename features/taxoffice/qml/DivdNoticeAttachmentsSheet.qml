import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.TaxOffice

// The attachments of the notice whose detail was just loaded; each opens in the viewer.
// `notices` is the list's view model.
SheetScaffold {
    id: sheet
    objectName: "DivdNoticeAttachmentsSheet"
    required property var notices
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            key: "divd_additional_doc_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Text {
            objectName: "divdAttachmentCount"
            visible: sheet.notices.attachmentRows.length > 0
            text: qsTr("piece").replace("@PIECE", String(sheet.notices.attachmentRows.length))
            color: AppTheme.muted
        }
        Repeater {
            model: sheet.notices.attachmentRows
            delegate: Rectangle {
                id: card
                required property int index
                required property var modelData
                objectName: "divdAttachment_" + index
                width: column.width
                height: lines.implicitHeight + 2 * AppTheme.spaceM
                radius: AppTheme.radiusM
                border.color: AppTheme.border
                Column {
                    id: lines
                    x: AppTheme.spaceM
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 2 * x - AppTheme.actionWidth
                    Text {
                        width: parent.width
                        visible: text.length > 0
                        text: card.modelData.description
                        color: AppTheme.ink
                        wrapMode: Text.Wrap
                    }
                    Text {
                        width: parent.width
                        text: card.modelData.name
                        color: card.modelData.description.length > 0 ? AppTheme.muted : AppTheme.ink
                        elide: Text.ElideMiddle
                    }
                }
                AppIconButton {
                    objectName: "divdAttachmentOpen_" + card.index
                    Accessible.name: qsTr("divd_additional_doc_title")
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: Icons.glyph("picture_as_pdf")
                    iconSize: AppTheme.iconL
                    onClicked: sheet.notices.openAttachment(card.index)
                }
            }
        }
        EmptyState {
            width: parent.width
            visible: sheet.notices.attachmentRows.length === 0
            message: "divd_no_additional_doc"
        }
    }
}
