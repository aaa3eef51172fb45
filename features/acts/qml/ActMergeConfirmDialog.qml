import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Acts

// Asks before one act is merged into another; the second sentence stands out in red.
Item {
    id: root
    objectName: "actMergeConfirmDialog"
    property var route
    readonly property var cancelAction: () => root.route.close()
    implicitWidth: AppTheme.dialogWidth
    implicitHeight: column.implicitHeight + 2 * AppTheme.gutter

    Keys.onEscapePressed: root.route.close()
    Keys.onReturnPressed: ActMerge.confirmMerge()
    Keys.onEnterPressed: ActMerge.confirmMerge()

    Column {
        id: column
        x: AppTheme.gutter
        y: AppTheme.gutter
        width: root.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "are_you_sure"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "actMergeConfirmMessage"
            width: parent.width
            textFormat: Text.StyledText
            wrapMode: Text.Wrap
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontBody
            text: Format.escapeHtml(qsTr("act_merge_desc")) + "<b><font color=\"" + AppTheme.badge
                  + "\">" + Format.escapeHtml(qsTr("act_merge_desc_2")) + "</font></b>"
        }
        Row {
            anchors.right: parent.right
            spacing: AppTheme.spaceXs
            AppTextButton {
                objectName: "confirmDialogCancel"
                key: "cancel"
                onClicked: root.route.close()
            }
            AppTextButton {
                objectName: "confirmDialogOk"
                key: "okey"
                color: AppTheme.accent
                onClicked: ActMerge.confirmMerge()
            }
        }
    }
}
