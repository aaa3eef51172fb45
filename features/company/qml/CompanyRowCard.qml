import QtQuick
import Brantel.Shell
import Brantel.Kit

// One row of the company's address and template lists: a title with the options icon, an
// optional semi-bold second line, and a third line with a text at the left and a chip at the
// right. Its tap runs `onTap`; as the head of its options sheet it shows no options icon.
Rectangle {
    id: card
    property string title
    property string secondLine
    property string leftText
    property string chipText
    property color chipColor: AppTheme.badge
    property bool showOptions: true
    property var onTap: null
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceM
    color: AppTheme.surface

    Column {
        id: column
        x: AppTheme.spaceL
        anchors.verticalCenter: parent.verticalCenter
        width: card.width - 2 * x - (more.visible ? more.width : 0)
        spacing: AppTheme.spaceXs
        Text {
            objectName: "rowTitle"
            width: parent.width
            text: card.title
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
        }
        TranslatedText {
            objectName: "rowSecondLine"
            width: parent.width
            visible: card.secondLine.length > 0
            text: card.secondLine
            font.weight: Font.DemiBold
        }
        Item {
            width: parent.width
            height: Math.max(leftLabel.implicitHeight, chip.visible ? chip.height : 0)
            Text {
                id: leftLabel
                objectName: "rowLeftText"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - (chip.visible ? chip.width + AppTheme.spaceS : 0)
                text: card.leftText
                elide: Text.ElideRight
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontBody
            }
            Rectangle {
                id: chip
                objectName: "rowChip"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: card.chipText.length > 0
                width: chipLabel.implicitWidth + 2 * AppTheme.spaceS
                height: chipLabel.implicitHeight + AppTheme.spaceXs
                radius: AppTheme.radiusS
                color: card.chipColor
                Text {
                    id: chipLabel
                    objectName: "rowChipText"
                    anchors.centerIn: parent
                    text: card.chipText
                    color: AppTheme.inkOnPrimary
                    font.pixelSize: AppTheme.fontCaption
                    font.weight: Font.DemiBold
                }
            }
        }
    }
    TapArea {
        anchors.fill: parent
        enabled: card.onTap !== null
        onTapped: card.onTap()
    }
    AppIconButton {
        id: more
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: AppTheme.spaceXs
        visible: card.showOptions && card.onTap !== null
        glyph: Icons.glyph("more_vert")
        onClicked: card.onTap()
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: AppTheme.spaceL
        width: card.width - 2 * x
        height: 1
        color: AppTheme.border
    }
}
