import QtQuick
import Brantel.Shell
import QtQuick.Controls
import Brantel.Kit

// The picture tile of the company form: the image or a placeholder, and a clear icon while
// there is an image. An image that cannot be read shows the placeholder.
Rectangle {
    id: tile
    objectName: "imagePickTile"
    property string base64Image
    property var onPick: null
    property var onClear: null
    property string tooltip
    readonly property bool hasImage: base64Image.length > 0
    readonly property string imageUrl: hasImage ? Format.imageDataUrl(base64Image) : ""
    readonly property bool showsImage: imageUrl.length > 0 && picture.status === Image.Ready
    implicitWidth: 100 + 2
    implicitHeight: 100 + 2
    radius: AppTheme.fixed.radiusL
    border.color: AppTheme.tileBorder
    color: "transparent"

    Image {
        id: picture
        objectName: "pickedImage"
        anchors.centerIn: parent
        width: 100
        height: 100
        fillMode: Image.PreserveAspectFit
        visible: tile.showsImage
        source: tile.imageUrl
    }
    Image {
        objectName: "imagePlaceholder"
        anchors.centerIn: parent
        width: 100
        height: 100
        visible: !tile.showsImage
        source: "qrc:/brantel/assets/images/no-image.png"
    }
    TapArea {
        objectName: "imagePickArea"
        anchors.fill: parent
        radius: tile.radius
        onTapped: if (tile.onPick) tile.onPick()
    }
    AppIconButton {
        objectName: "imageClearButton"
        visible: tile.hasImage
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        glyph: Icons.glyph("close")
        iconSize: 20
        unthrottled: true
        onClicked: if (tile.onClear) tile.onClear()
    }
    ToolTip.visible: tooltip.length > 0 && hover.hovered
    ToolTip.text: tooltip
    HoverHandler { id: hover }
}
