import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// One consent's full text, with its accept button unless it is shown for reading only.
SheetScaffold {
    id: root
    objectName: "kvkkConsentSheet"
    property int consentId
    property string title
    property string html
    property bool readOnly: false
    // As tall as the text needs; the modal host caps it below the window's height.
    implicitHeight: topBar.height + body.implicitHeight + AppTheme.spaceM
                    + (acceptButton.visible ? acceptButton.height + AppTheme.spaceL : 0)

    Item {
        id: topBar
        width: parent.width
        height: AppTheme.rowHeight
        AppIconButton {
            objectName: "kvkkSheetBack"
            anchors.left: parent.left
            anchors.leftMargin: AppTheme.spaceXs
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.glyph("arrow_back")
            unthrottled: true
            onClicked: root.route.close()
        }
        TranslatedText {
            objectName: "kvkkSheetTitleBar"
            anchors.centerIn: parent
            key: "kvkk_contract"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
        }
    }

    Flickable {
        objectName: "kvkkSheetBody"
        anchors.top: topBar.bottom
        anchors.bottom: acceptButton.visible ? acceptButton.top : parent.bottom
        anchors.bottomMargin: AppTheme.spaceM
        width: parent.width
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            x: AppTheme.spaceL
            width: root.width - 2 * x
            spacing: AppTheme.spaceM
            Text {
                objectName: "kvkkSheetTitle"
                width: parent.width
                text: root.title
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontTitle
                font.weight: 700
            }
            Text {
                objectName: "kvkkSheetText"
                width: parent.width
                text: root.html
                textFormat: Text.RichText
                wrapMode: Text.Wrap
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
            }
        }
    }

    AppButton {
        id: acceptButton
        objectName: "kvkkSheetAccept"
        visible: !root.readOnly
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spaceL
        x: AppTheme.spaceL
        width: root.width - 2 * x
        key: "accept"
        onClicked: KvkkScreens.acceptFromSheet(root.route)
    }
}
