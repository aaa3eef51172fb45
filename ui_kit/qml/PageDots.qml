import QtQuick
import Brantel.Shell
import Brantel.Kit

// The dots of a pager, one a page, the current one filled in the main colour with a small
// icon inside. They only show where the pager is: no tap or key moves it, and Tab passes them.
Row {
    id: dots
    objectName: "pageDots"
    property int count: 0
    property int currentIndex: 0
    spacing: AppTheme.spaceXs

    Repeater {
        model: dots.count
        delegate: Item {
            id: dot
            required property int index
            readonly property bool current: index === dots.currentIndex
            objectName: "pageDot_" + index
            width: AppTheme.s(24)
            height: width
            Rectangle {
                anchors.centerIn: parent
                width: dot.current ? AppTheme.s(14) : AppTheme.s(10)
                height: width
                radius: width / 2
                color: dot.current ? AppTheme.primary : AppTheme.idleFill
                Text {
                    objectName: "pageDotIcon"
                    anchors.centerIn: parent
                    visible: dot.current
                    text: String.fromCodePoint(Icons.glyph("check"))
                    font.family: Icons.family
                    font.pixelSize: AppTheme.s(10)
                    color: AppTheme.inkOnPrimary
                }
            }
        }
    }
}
