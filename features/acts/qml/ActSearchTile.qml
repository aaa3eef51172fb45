import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Acts

// An act of a picker: its name with the abroad and community badges, its tax number, and a
// chip for each balance with something left.
PressScaleButton {
    id: tile
    required property var row
    property var onTap: null
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceS
    onPressed: () => { if (tile.onTap) tile.onTap() }

    component Badge: Rectangle {
        property alias key: label.key
        property color tint: AppTheme.badge
        width: label.implicitWidth + 2 * AppTheme.spaceXs
        height: label.implicitHeight + 2
        radius: AppTheme.radiusS
        color: tint
        TranslatedText {
            id: label
            anchors.centerIn: parent
            color: AppTheme.inkOnPrimary
            font.pixelSize: AppTheme.fontCaption
            font.weight: Font.DemiBold
        }
    }

    Rectangle {
        width: tile.width
        height: tile.height
        color: AppTheme.surface
        Column {
            id: column
            x: AppTheme.spaceL
            y: AppTheme.spaceS
            width: parent.width - 2 * x
            spacing: AppTheme.spaceXs
            Row {
                width: parent.width
                spacing: AppTheme.spaceXs
                Text {
                    objectName: "actSearchName"
                    width: Math.min(implicitWidth, parent.width - badges.width - parent.spacing)
                    text: tile.row.legalName
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.DemiBold
                }
                Row {
                    id: badges
                    spacing: AppTheme.spaceXs
                    Badge { visible: tile.row.isAbroadCustomer; key: "abroad_customer" }
                    Badge {
                        visible: tile.row.isCommunityCompany
                        key: "community_customer"
                        tint: AppTheme.amber
                    }
                }
            }
            Text {
                objectName: "actSearchVkn"
                text: tile.row.vknTckn
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Flow {
                visible: tile.row.chips.length > 0
                width: parent.width
                layoutDirection: Qt.RightToLeft
                spacing: AppTheme.spaceXs
                Repeater {
                    model: tile.row.chips
                    Rectangle {
                        id: chip
                        required property var modelData
                        required property int index
                        objectName: "actSearchChip_" + index
                        readonly property string shownText: chipText.text
                        width: chipText.implicitWidth + 2 * AppTheme.spaceS
                        height: chipText.implicitHeight + AppTheme.spaceXs
                        radius: AppTheme.radiusS
                        color: chip.modelData.paymentDue ? AppTheme.accent : AppTheme.badge
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: chip.modelData.text
                            color: AppTheme.inkOnPrimary
                            font.pixelSize: AppTheme.fontCaption
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.border }
    }
}
