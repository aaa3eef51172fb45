import QtQuick
import Brantel.Shell
import Brantel.Kit

// One collection or payment: the act and date, the amount and whether it is a draft or
// processed. As a sheet's header it ignores taps.
Rectangle {
    id: receipt
    // receiptRow's map.
    required property var row
    property var onTap: null
    implicitHeight: content.implicitHeight + 2 * AppTheme.spaceM
    color: AppTheme.surface

    TapArea {
        anchors.fill: parent
        enabled: receipt.onTap !== null
        onTapped: receipt.onTap()
    }
    Item {
        id: content
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        anchors.verticalCenter: parent.verticalCenter
        implicitHeight: Math.max(names.implicitHeight, figures.implicitHeight)
        Column {
            id: names
            width: parent.width - figures.width - AppTheme.spaceS
            spacing: AppTheme.spaceXxs
            Text {
                objectName: "receiptActName"
                width: parent.width
                text: receipt.row.actName
                elide: Text.ElideRight
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "receiptDate"
                text: receipt.row.date
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
        }
        Column {
            id: figures
            anchors.right: parent.right
            spacing: AppTheme.spaceXxs
            AmountText {
                objectName: "receiptAmount"
                anchors.right: parent.right
                visible: receipt.row.hasAmount
                amount: receipt.row.amount
                symbol: receipt.row.currencyCode
                pixelSize: AppTheme.fontBody
            }
            Rectangle {
                objectName: "receiptStatus"
                anchors.right: parent.right
                radius: height / 2
                color: receipt.row.isDraft ? AppTheme.badge : AppTheme.accent
                width: statusText.implicitWidth + AppTheme.spaceM
                height: statusText.implicitHeight + AppTheme.spaceXxs
                TranslatedText {
                    id: statusText
                    objectName: "receiptStatusText"
                    anchors.centerIn: parent
                    key: receipt.row.statusKey
                    color: AppTheme.inkOnPrimary
                    font.pixelSize: AppTheme.fontCaption
                }
            }
        }
    }
    HorizontalRule { anchors.bottom: parent.bottom; width: parent.width }
}
