import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// One kind of entry of the despatch (references, transport equipment, shipment stages) in a box:
// how many there are, a new one, and the list once there is one.
Column {
    id: section
    spacing: AppTheme.spaceS

    // The objectName prefix of the section's parts.
    property string name
    property string titleKey
    property string emptyKey
    // A translation with "@COUNT".
    property string listKey
    property string infoKey
    property string glyph
    property int count: 0
    // The incoming form adds its entries with the step's button and clears its entry form here.
    property bool adds: true
    property bool resets: false
    signal add()
    signal info()
    signal reset()

    Item {
        width: section.width
        implicitHeight: Math.max(title.implicitHeight, resetButton.implicitHeight)
        TranslatedText {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            key: section.titleKey
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.DemiBold
        }
        AppIconButton {
            id: resetButton
            objectName: section.name + "Reset"
            visible: section.resets
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: Icons.glyph("clear")
            onClicked: section.reset()
        }
    }
    Rectangle {
        width: section.width
        height: box.implicitHeight + 2 * AppTheme.spaceM
        radius: AppTheme.radiusM
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.divider
        Row {
            id: box
            x: AppTheme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 2 * x
            spacing: AppTheme.spaceS
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Icons.text(section.glyph)
                font.family: Icons.family
                font.pixelSize: AppTheme.fontTitle
                color: AppTheme.secondaryText
            }
            Text {
                objectName: section.name + "Summary"
                anchors.verticalCenter: parent.verticalCenter
                width: box.width - x - buttons.width - AppTheme.spaceS
                wrapMode: Text.WordWrap
                text: section.count === 0 ? qsTr(section.emptyKey)
                                          : qsTr(section.listKey).replace("@COUNT", section.count)
                color: section.count === 0 ? AppTheme.secondaryText : AppTheme.ink
                font.pixelSize: AppTheme.fontCaption
            }
            Row {
                id: buttons
                anchors.verticalCenter: parent.verticalCenter
                spacing: AppTheme.spaceS
                AppButton {
                    objectName: section.name + "Info"
                    visible: section.count > 0
                    variant: AppButton.Outlined
                    key: section.infoKey
                    onClicked: section.info()
                }
                AppButton {
                    objectName: section.name + "Add"
                    visible: section.adds
                    variant: AppButton.Outlined
                    key: "add"
                    onClicked: section.add()
                }
            }
        }
    }
}
