import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit

// A full-screen animation while the company changes; it closes itself once the animation has
// played. An animation that cannot be read leaves the page open.
Page {
    id: page
    objectName: "CompanySwitchPage"
    property url animationSource: "qrc:/brantel/assets/animations/change.json"
    background: Rectangle { color: KitTheme.barBlue }

    VectorAnimationClip {
        id: clip
        source: page.animationSource
    }

    // The page's controller: 3 s until the animation's own length is known.
    NumberAnimation {
        id: controller
        objectName: "companySwitchController"
        target: arrows
        property: "rotation"
        from: 0
        to: 360
        duration: clip.loaded ? clip.duration : 3000
        easing.type: Easing.InOutCubic
        onFinished: Navigator.pop()
    }

    Component.onCompleted: {
        if (clip.loaded)
            controller.start()
    }

    Column {
        anchors.centerIn: parent
        spacing: KitTheme.s(24)
        Text {
            id: arrows
            objectName: "companySwitchAnimation"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "\u21C4"
            color: KitTheme.white
            font.pixelSize: KitTheme.s(96)
        }
        TranslatedText {
            objectName: "companySwitchCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            key: "company_switch"
            color: KitTheme.white
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
