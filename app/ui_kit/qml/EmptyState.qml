import QtQuick
import Brantel.Kit

// A sad face and a message, centred.
Column {
    id: root
    objectName: "emptyState"
    property string message: "no_data_found"
    spacing: KitTheme.s(10)
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "\u2639"
        color: KitTheme.ink
        font.pixelSize: KitTheme.s(56)
    }
    TranslatedText {
        objectName: "emptyStateMessage"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        key: root.message
        font.weight: Font.DemiBold
        clip: true
    }
}
