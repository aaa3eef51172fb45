import QtQuick
import Brantel.Shell
import Brantel.Kit

// The header row of the invoice form's sections: the title, an optional add button and the
// expand toggle, whose arrow points down while collapsed and up while expanded.
Item {
    id: header
    property string titleKey
    property bool expanded: false
    property var onToggle: null
    property var onAdd: null
    implicitHeight: AppTheme.compactRowHeight

    TranslatedText {
        objectName: header.titleKey + "_title"
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.rightMargin: AppTheme.spaceS
        anchors.verticalCenter: parent.verticalCenter
        key: header.titleKey
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
    Row {
        id: buttons
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: AppTheme.spaceS
        AppTextButton {
            objectName: header.titleKey + "_add"
            anchors.verticalCenter: parent.verticalCenter
            visible: header.onAdd !== null
            key: "add"
            color: AppTheme.primary
            onClicked: header.onAdd()
        }
        AppIconButton {
            objectName: header.titleKey + "_expand"
            anchors.verticalCenter: parent.verticalCenter
            // arrow_drop_up / arrow_drop_down
            glyph: header.expanded ? Icons.glyph("arrow_drop_up") : Icons.glyph("arrow_drop_down")
            onClicked: {
                if (header.onToggle)
                    header.onToggle()
            }
        }
    }
}
