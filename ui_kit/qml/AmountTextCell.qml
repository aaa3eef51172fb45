import QtQuick
import Brantel.Shell
import Brantel.Kit

// A grid cell for an amount given as text; a text that is no number shows as 0.
Item {
    property string value
    implicitWidth: cell.implicitWidth
    implicitHeight: cell.implicitHeight + 2 * AppTheme.s(10)
    TranslatedText {
        id: cell
        objectName: "amountTextCell"
        anchors.centerIn: parent
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        clip: true
        elide: Text.ElideNone
        text: Format.amountTextCell(parent.value)
    }
}
