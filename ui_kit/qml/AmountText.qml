import QtQuick
import Brantel.Shell
import Brantel.Kit

// The one way an amount is drawn: the whole units, a "," and the decimals smaller, the
// currency symbol smaller, and the translated `debt` caption instead of a minus sign.
// With onTap the amount presses as a button; with trailing as well, the amount and the
// trailing element stand at the two ends of one row.
Item {
    id: amountText
    property real amount: 0
    property string symbol: "TL"
    // A currency id (ISO numeric code) whose defined symbol replaces `symbol`.
    property var currencyId: undefined
    property int decimalDigits: 2
    property color color: AppTheme.ink
    property real pixelSize: AppTheme.fontLarge
    property int fontWeight: Font.DemiBold
    property real smallPixelSize: pixelSize / 1.6
    property bool hideDebt: false
    property var onTap: null
    property Component trailing: null

    readonly property var parts: Format.amountParts(amount, decimalDigits, hideDebt)
    readonly property string shownSymbol: CurrencySymbols.revision >= 0
        ? CurrencySymbols.symbolFor(currencyId, symbol) : symbol
    // What the row reads as one text.
    readonly property string shownText: parts.integerPart
        + (parts.decimals.length > 0 ? "," + parts.decimals : "") + " " + shownSymbol
        + (parts.showDebt ? " " + qsTr("debt") : "")
    readonly property color smallColor: AppTheme.withAlpha(color, 0.75)

    implicitWidth: content.implicitWidth
    implicitHeight: content.height

    PressScaleButton {
        objectName: "amountTap"
        anchors.fill: parent
        // Without onTap the row is only drawn: no tap target, no Tab stop, no hand of its own.
        onPressed: amountText.onTap
        showsHand: amountText.onTap !== null

        // Sized from its parts alone, so that the button's size follows it without a loop.
        Item {
            id: content
            readonly property real trailingWidth: amountText.trailing !== null
                ? trailingLoader.implicitWidth + AppTheme.spaceS : 0
            // From the parts' own widths: the row's width follows the units' cut width.
            implicitWidth: integerText.implicitWidth + integerText.restWidth
            width: amountText.width > 0 ? amountText.width : implicitWidth
            height: Math.max(amountRow.height, trailingLoader.implicitHeight)

            Row {
                id: amountRow
                y: content.height - height - (amountText.trailing !== null
                                              ? (content.height - height) / 2 : 0)
                height: Math.max(integerText.implicitHeight, symbolText.implicitHeight)

                TranslatedText {
                    id: integerText
                    objectName: "amountInteger"
                    anchors.bottom: parent.bottom
                    key: amountText.parts.integerPart
                    color: amountText.color
                    font.pixelSize: amountText.pixelSize
                    font.weight: amountText.fontWeight
                    // The units give way first when the row is narrower than the amount.
                    width: Math.min(implicitWidth, Math.max(0, content.width - restWidth))
                    readonly property real restWidth: (decimalsText.visible
                                                       ? commaText.implicitWidth
                                                         + decimalsText.implicitWidth : 0)
                        + symbolText.implicitWidth + debtGap.width
                        + (debtText.visible ? debtText.implicitWidth : 0) + content.trailingWidth
                }
                TranslatedText {
                    id: commaText
                    anchors.bottom: parent.bottom
                    visible: amountText.parts.decimals.length > 0
                    key: ","
                    color: amountText.color
                    font.pixelSize: amountText.pixelSize
                    font.weight: amountText.fontWeight
                    elide: Text.ElideNone
                }
                TranslatedText {
                    id: decimalsText
                    objectName: "amountDecimals"
                    anchors.bottom: parent.bottom
                    visible: amountText.parts.decimals.length > 0
                    key: amountText.parts.decimals
                    color: amountText.smallColor
                    font.pixelSize: amountText.smallPixelSize
                    font.weight: amountText.fontWeight
                    elide: Text.ElideNone
                }
                TranslatedText {
                    id: symbolText
                    objectName: "amountSymbol"
                    anchors.bottom: parent.bottom
                    key: " " + amountText.shownSymbol
                    color: amountText.smallColor
                    font.pixelSize: amountText.smallPixelSize
                    font.weight: amountText.fontWeight
                    elide: Text.ElideNone
                }
                Item {
                    id: debtGap
                    width: debtText.visible ? AppTheme.spaceXs : 0
                    height: 1
                }
                TranslatedText {
                    id: debtText
                    objectName: "amountDebt"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: amountText.parts.showDebt
                    key: "debt"
                    color: amountText.smallColor
                    font.pixelSize: amountText.smallPixelSize
                    font.weight: amountText.fontWeight
                    elide: Text.ElideNone
                }
            }

            Loader {
                id: trailingLoader
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: amountText.trailing
            }
        }
    }
}
