import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Home

// An amount as the dashboard draws it: whole units, the decimals smaller, the symbol, and the
// debt word after a negative amount unless hidden.
Row {
    id: amount
    property real value: 0
    property bool hideDebt: false
    property real size: AppTheme.fontTitle
    readonly property var parts: Home.amountParts(value, hideDebt)
    spacing: AppTheme.spaceXxs
    Text {
        objectName: "amountInteger"
        text: amount.parts.integerPart + (amount.parts.decimals.length > 0 ? "," : "")
        font.pixelSize: amount.size
        font.bold: true
        color: AppTheme.ink
    }
    Text {
        objectName: "amountDecimals"
        text: amount.parts.decimals + " " + amount.parts.symbol
        font.pixelSize: amount.size * 0.7
        font.bold: true
        color: AppTheme.ink
    }
    TranslatedText {
        visible: amount.parts.showDebt
        key: "debt"
        font.pixelSize: amount.size * 0.7
    }
}
