import QtQuick

// The root of the UI until the route table takes its place.
Rectangle {
    objectName: "AppRoot"
    color: "#FFFFFF"

    Text {
        objectName: "productTitle"
        anchors.centerIn: parent
        text: productTitle
        font.pixelSize: 24
        color: "#1B2A4A"
    }
}
