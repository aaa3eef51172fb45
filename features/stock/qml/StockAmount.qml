import QtQuick
import Brantel.Shell
import Brantel.Kit

// An amount with its currency code as the stock rows show it.
Text {
    property real amount: 0
    property string currencyCode
    text: Format.amount(amount) + " " + currencyCode
    color: AppTheme.ink
    font.pixelSize: AppTheme.fontBody
    font.weight: Font.DemiBold
}
