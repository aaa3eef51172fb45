import QtQuick
import Brantel.Shell
import QtQuick.Controls
import Brantel.Kit

// The compact dropdown of the filter rows: the chosen entry and an arrow; the menu lists the
// entries, the chosen one marked. Each entry: { value, labelKey } (labelKey may be plain text).
Item {
    id: dropdown
    property var entries: []
    property var selectedValue
    signal chosen(var value)
    readonly property var selectedEntry: entries.find(e => e.value === selectedValue)
    implicitWidth: row.implicitWidth + AppTheme.s(16)
    implicitHeight: AppTheme.s(40)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: AppTheme.spaceXs
        TranslatedText {
            objectName: "filterDropdownLabel"
            anchors.verticalCenter: parent.verticalCenter
            key: dropdown.selectedEntry ? dropdown.selectedEntry.labelKey : ""
            color: AppTheme.ink
            font.weight: Font.DemiBold
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: Icons.text("arrow_drop_down")
            font.family: Icons.family
            font.pixelSize: AppTheme.fixed.fontXLarge
            color: AppTheme.primary
        }
    }
    TapArea {
        objectName: "filterDropdownButton"
        anchors.fill: parent
        radius: AppTheme.radiusM
        onTapped: menu.open()
    }
    Popup {
        id: menu
        y: dropdown.height
        x: dropdown.width - width
        padding: AppTheme.spaceXs
        background: Rectangle { radius: AppTheme.s(10); color: AppTheme.surface; border.color: AppTheme.border }
        contentItem: Column {
            objectName: "filterMenu"
            Repeater {
                model: dropdown.entries
                Rectangle {
                    id: entry
                    required property int index
                    required property var modelData
                    objectName: "filterEntry_" + index
                    readonly property bool isSelected: modelData.value === dropdown.selectedValue
                    width: Math.max(entryText.implicitWidth + AppTheme.s(24), dropdown.width)
                    height: AppTheme.s(40)
                    color: isSelected ? AppTheme.subtleFill : "transparent"
                    TranslatedText {
                        id: entryText
                        x: AppTheme.s(12)
                        anchors.verticalCenter: parent.verticalCenter
                        key: entry.modelData.labelKey
                        color: AppTheme.ink
                        font.weight: Font.DemiBold
                    }
                    TapArea {
                        anchors.fill: parent
                        onTapped: {
                            menu.close()
                            dropdown.chosen(entry.modelData.value)
                        }
                    }
                }
            }
        }
    }
}
