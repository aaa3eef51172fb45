import QtQuick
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
    implicitWidth: row.implicitWidth + KitTheme.s(16)
    implicitHeight: KitTheme.s(40)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: KitTheme.s(4)
        TranslatedText {
            objectName: "filterDropdownLabel"
            anchors.verticalCenter: parent.verticalCenter
            key: dropdown.selectedEntry ? dropdown.selectedEntry.labelKey : ""
            color: KitTheme.ink
            font.weight: Font.DemiBold
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: String.fromCodePoint(0xE098)
            font.family: "Material Icons"
            font.pixelSize: 24
            color: KitTheme.barBlue
        }
    }
    TapArea {
        objectName: "filterDropdownButton"
        anchors.fill: parent
        radius: KitTheme.s(8)
        onTapped: menu.open()
    }
    Popup {
        id: menu
        y: dropdown.height
        x: dropdown.width - width
        padding: KitTheme.s(4)
        background: Rectangle { radius: KitTheme.s(10); color: KitTheme.white; border.color: KitTheme.border }
        contentItem: Column {
            objectName: "filterMenu"
            Repeater {
                model: dropdown.entries
                Rectangle {
                    objectName: "filterEntry_" + index
                    readonly property bool isSelected: modelData.value === dropdown.selectedValue
                    width: Math.max(entryText.implicitWidth + KitTheme.s(24), dropdown.width)
                    height: KitTheme.s(40)
                    color: isSelected ? KitTheme.searchFill : "transparent"
                    TranslatedText {
                        id: entryText
                        x: KitTheme.s(12)
                        anchors.verticalCenter: parent.verticalCenter
                        key: modelData.labelKey
                        color: KitTheme.ink
                        font.weight: Font.DemiBold
                    }
                    TapArea {
                        anchors.fill: parent
                        onTapped: {
                            menu.close()
                            dropdown.chosen(modelData.value)
                        }
                    }
                }
            }
        }
    }
}
