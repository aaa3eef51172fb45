import QtQuick
import Brantel.Shell
import Brantel.Kit

// The shared confirm dialog: title, a scrolling body, then cancel and confirm at the right.
Item {
    id: root
    objectName: "confirmDialog"
    property var route
    property var dialog
    // Escape closes the dialog as a tap beside it does: no answer (true with confirmOnClose).
    // Only the cancel button answers false.
    readonly property var cancelAction: null
    // Enter is the confirm button, as a desktop dialog's default button.
    readonly property var acceptAction: () => root.dialog.confirm()
    implicitWidth: AppTheme.s(360)
    implicitHeight: column.implicitHeight + AppTheme.s(40)

    Column {
        id: column
        x: AppTheme.s(20)
        y: AppTheme.s(20)
        width: root.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            objectName: "confirmDialogTitle"
            width: parent.width
            visible: root.dialog.titleKey.length > 0
            key: root.dialog.titleKey
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
            wrapMode: Text.Wrap
        }
        Flickable {
            objectName: "confirmDialogBody"
            width: parent.width
            height: Math.min(body.implicitHeight,
                             (root.Window.window ? root.Window.window.height : 800) * 0.5)
            contentHeight: body.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            TranslatedText {
                id: body
                objectName: "confirmDialogMessage"
                width: parent.width
                key: root.dialog.contentKey
                wrapMode: Text.Wrap
                elide: Text.ElideNone
            }
        }
        Row {
            anchors.right: parent.right
            spacing: AppTheme.spaceXs
            AppTextButton {
                objectName: "confirmDialogCancel"
                visible: root.dialog.showCancel
                key: root.dialog.cancelKey
                onClicked: root.dialog.cancel()
            }
            AppTextButton {
                objectName: "confirmDialogOk"
                key: root.dialog.okKey
                color: AppTheme.accent
                onClicked: root.dialog.confirm()
            }
        }
    }
}
