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
    background: Rectangle { color: AppTheme.primary }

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
        spacing: AppTheme.spaceXl
        Text {
            id: arrows
            objectName: "companySwitchAnimation"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "\u21C4"
            color: AppTheme.inkOnPrimary
            font.pixelSize: AppTheme.fontHero
        }
        TranslatedText {
            objectName: "companySwitchCaption"
            anchors.horizontalCenter: parent.horizontalCenter
            key: "company_switch"
            color: AppTheme.inkOnPrimary
            font.weight: Font.Bold
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
