import QtQuick
import Brantel.Shell
import Brantel.Kit

// A bordered balance table: the column titles on the header colour, then one row per balance,
// every cell centred and sharing the width equally.
Column {
    id: table
    objectName: "balanceTable"
    // { titles: [...], rows: [[cell texts]...] }
    property var source: ({ titles: [], rows: [] })
    readonly property real cellWidth: width / Math.max(1, source.titles.length)

    Row {
        Repeater {
            model: table.source.titles
            Rectangle {
                required property var modelData
                width: table.cellWidth
                height: AppTheme.balanceHeaderHeight
                color: AppTheme.balanceHeader
                border.color: AppTheme.border
                TranslatedText {
                    anchors.centerIn: parent
                    width: parent.width - AppTheme.spaceXs
                    horizontalAlignment: Text.AlignHCenter
                    text: parent.modelData
                    elide: Text.ElideRight
                    font.weight: Font.Bold
                    font.pixelSize: AppTheme.fontCaption
                }
            }
        }
    }
    Repeater {
        model: table.source.rows
        Row {
            id: line
            required property var modelData
            required property int index
            objectName: "balanceRow_" + index
            Repeater {
                model: line.modelData
                Rectangle {
                    required property var modelData
                    width: table.cellWidth
                    height: AppTheme.balanceRowHeight
                    color: AppTheme.surface
                    border.color: AppTheme.border
                    TranslatedText {
                        anchors.centerIn: parent
                        width: parent.width - AppTheme.spaceXs
                        horizontalAlignment: Text.AlignHCenter
                        text: parent.modelData
                        elide: Text.ElideRight
                        font.pixelSize: AppTheme.fontCaption
                    }
                }
            }
        }
    }
}
