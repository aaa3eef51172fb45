import QtQuick
import Brantel.Shell
import Brantel.Kit

// The floating add button; without a company only the buttons usable without one act.
Rectangle {
    id: button
    objectName: "addActionButton"
    property string label
    property var onPressed: null
    property url iconSource: "qrc:/brantel/assets/icons/plus_circle.svg"
    property bool usableWithoutCompany: false
    implicitWidth: row.implicitWidth + KitTheme.s(32)
    implicitHeight: KitTheme.s(48)
    radius: KitTheme.s(32)
    color: KitTheme.purple

    function press() {
        if (!TopBarSources.hasCompany && !usableWithoutCompany) {
            Messages.showInfoText(qsTr("create_a_company"))
            return
        }
        if (onPressed)
            onPressed()
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: KitTheme.s(8)
        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: button.iconSource
            sourceSize.width: KitTheme.s(20)
            sourceSize.height: KitTheme.s(20)
        }
        TranslatedText {
            anchors.verticalCenter: parent.verticalCenter
            key: button.label
            color: KitTheme.white
            font.weight: Font.DemiBold
        }
    }
    TapArea {
        anchors.fill: parent
        radius: button.radius
        onTapped: button.press()
    }
}
