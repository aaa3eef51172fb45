import QtQuick
import QtQuick.Controls

Page {
    objectName: "OnboardingPage"

    Text {
        anchors.centerIn: parent
        text: qsTr("first_onboarding_title")
        font.pixelSize: 20
        color: "#383644"
    }
}
