import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The entries of one kind: a tap opens the entry's form, its bin takes it away (a saved one
// once the user confirms).
SheetScaffold {
    id: sheet
    implicitHeight: Math.min(column.implicitHeight + 2 * AppTheme.spaceL,
                             windowHeight * 0.8)

    // The objectName prefix of the rows.
    property string name
    property string titleKey
    // { index, typeKey, and the detail line that detailOf gives }
    property var rows: []
    property var detailOf: row => row.detail
    signal edit(int index)
    signal remove(int index)

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * AppTheme.spaceL
        clip: true
        Column {
            id: column
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: parent.width - 2 * x
            spacing: AppTheme.spaceS
            Item {
                width: parent.width
                implicitHeight: title.implicitHeight
                TranslatedText {
                    id: title
                    key: sheet.titleKey
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
                Text {
                    objectName: sheet.name + "ListCount"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("piece").replace("@PIECE", sheet.rows.length)
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
            }
            Repeater {
                model: sheet.rows
                delegate: Rectangle {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: sheet.name + "Row_" + index
                    width: column.width
                    height: texts.implicitHeight + 2 * AppTheme.spaceS
                    radius: AppTheme.radiusM
                    border.width: 1
                    border.color: AppTheme.divider
                    color: AppTheme.surface
                    // A tap area, so the row shows the hand and is a stop of the Tab chain.
                    TapArea {
                        objectName: sheet.name + "Edit_" + row.index
                        anchors.fill: parent
                        radius: AppTheme.radiusM
                        onTapped: sheet.edit(row.modelData.index)
                    }
                    Column {
                        id: texts
                        x: AppTheme.spaceM
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - x - removeButton.width - AppTheme.spaceM
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            text: row.modelData.typeKey.length > 0 ? qsTr(row.modelData.typeKey) : ""
                            color: AppTheme.ink
                            font.weight: Font.DemiBold
                        }
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            text: sheet.detailOf(row.modelData)
                            color: AppTheme.secondaryText
                            font.pixelSize: AppTheme.fontCaption
                        }
                    }
                    AppIconButton {
                        id: removeButton
                        objectName: sheet.name + "Delete_" + row.index
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.glyph("delete")
                        onClicked: sheet.remove(row.modelData.index)
                    }
                }
            }
        }
    }
}
