import QtQuick
import Brantel.Shell
import Brantel.Kit

// One row of the gateway's debt summary: overdue red, paid teal, anything else blue.
Rectangle {
    id: card
    required property var debt
    readonly property var fills: [AppTheme.debtOverdue, AppTheme.debtPaid, AppTheme.debtWaiting]
    implicitHeight: lines.implicitHeight + 2 * AppTheme.spaceL
    radius: AppTheme.radiusM
    color: fills[card.debt.kind] || fills[2]

    Column {
        id: lines
        anchors.centerIn: parent
        width: parent.width - 2 * AppTheme.spaceL
        spacing: AppTheme.spaceXs
        TranslatedText {
            objectName: "debtTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            key: card.debt.titleKey
            color: AppTheme.inkOnPrimary
        }
        Text {
            objectName: "debtAmount"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: card.debt.amountText
            color: AppTheme.inkOnPrimary
            font.pixelSize: AppTheme.fontHeading
            font.weight: Font.Bold
        }
    }
}
