import QtQuick
import QtQuick.Window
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
    // The keyboard is here and the ring shows it.
    readonly property alias visualFocus: tapArea.visualFocus
    // A wide window leaves room beside the centred page column: a page's corner button stands
    // there (anchored to the column's right edge from outside), where it covers no row.
    readonly property bool besideColumn: Window.window !== null
        && (Window.window.width - Math.min(Window.window.width, AppTheme.pageColumnMaxWidth)) / 2
           >= implicitWidth + 2 * AppTheme.spaceL
    // The right margin of a corner button anchored to the page's right edge: inside the column,
    // or beside it. (One anchor that moves: swapping anchors would leave the width they set.)
    readonly property real cornerMargin: besideColumn ? -(implicitWidth + AppTheme.spaceL)
                                                      : AppTheme.spaceL
    implicitWidth: row.implicitWidth + AppTheme.s(32)
    implicitHeight: AppTheme.s(48)
    radius: AppTheme.s(32)
    color: AppTheme.action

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
        spacing: AppTheme.spaceS
        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: button.iconSource
            sourceSize.width: AppTheme.s(20)
            sourceSize.height: AppTheme.s(20)
        }
        TranslatedText {
            anchors.verticalCenter: parent.verticalCenter
            key: button.label
            color: AppTheme.inkOnPrimary
            font.weight: Font.DemiBold
        }
    }
    TapArea {
        id: tapArea
        anchors.fill: parent
        radius: button.radius
        onTapped: button.press()
    }
}
