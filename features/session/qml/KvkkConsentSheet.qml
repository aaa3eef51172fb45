import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// One consent's full text, with its accept button unless it is shown for reading only.
Item {
    id: root
    objectName: "kvkkConsentSheet"
    property var route
    property int consentId
    property string title
    property string html
    property bool readOnly: false
    // As tall as the text needs; the modal host caps it below the window's height.
    implicitHeight: topBar.height + body.implicitHeight + KitTheme.s(12)
                    + (acceptButton.visible ? acceptButton.height + KitTheme.s(16) : 0)

    Item {
        id: topBar
        width: parent.width
        height: KitTheme.s(56)
        AppIconButton {
            objectName: "kvkkSheetBack"
            anchors.left: parent.left
            anchors.leftMargin: KitTheme.s(4)
            anchors.verticalCenter: parent.verticalCenter
            glyph: 0xe5c4
            unthrottled: true
            onClicked: root.route.close()
        }
        TranslatedText {
            objectName: "kvkkSheetTitleBar"
            anchors.centerIn: parent
            key: "kvkk_contract"
            font.pixelSize: KitTheme.titleSize
            font.weight: Font.DemiBold
        }
    }

    Flickable {
        objectName: "kvkkSheetBody"
        anchors.top: topBar.bottom
        anchors.bottom: acceptButton.visible ? acceptButton.top : parent.bottom
        anchors.bottomMargin: KitTheme.s(12)
        width: parent.width
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            x: KitTheme.s(16)
            width: root.width - 2 * x
            spacing: KitTheme.s(12)
            Text {
                objectName: "kvkkSheetTitle"
                width: parent.width
                text: root.title
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: KitTheme.ink
                font.pixelSize: KitTheme.titleSize
                font.weight: 700
            }
            Text {
                objectName: "kvkkSheetText"
                width: parent.width
                text: root.html
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                color: KitTheme.ink
                font.pixelSize: KitTheme.labelSize
            }
        }
    }

    AppButton {
        id: acceptButton
        objectName: "kvkkSheetAccept"
        visible: !root.readOnly
        anchors.bottom: parent.bottom
        anchors.bottomMargin: KitTheme.s(16)
        x: KitTheme.s(16)
        width: root.width - 2 * x
        key: "accept"
        onClicked: KvkkScreens.acceptFromSheet(root.route)
    }
}
