import QtQuick
import Brantel.Shell
import Brantel.Kit

// The day's exchange rates to pick one from; given a currency, only its rows have content.
// `rates` are the definition store's rates: { currencyId, currencyCode, forexSelling }.
SheetScaffold {
    id: sheet
    objectName: "currencyRateSheet"
    property var rates: []
    property int currencyId: -1
    property bool inverse: false
    property var onSelect: null
    windowShare: 0.8

    Column {
        id: top
        x: AppTheme.s(16)
        y: AppTheme.s(16)
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceXs
        TranslatedText {
            width: parent.width
            key: "select_currency_rate"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        TranslatedText {
            width: parent.width
            key: "select_currency_rate_sub"
            color: AppTheme.secondaryText
            font.weight: Font.DemiBold
            elide: Text.ElideNone
            clip: true
        }
    }
    ListView {
        objectName: "currencyRateList"
        anchors.top: top.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: sheet.width
        clip: true
        model: sheet.rates
        delegate: Item {
            id: rateRow
            required property var modelData
            readonly property bool shown: sheet.currencyId < 0
                                          || modelData.currencyId === sheet.currencyId
            objectName: shown ? "rateRow_" + modelData.currencyCode : ""
            width: sheet.width
            height: shown ? AppTheme.s(48) : 0
            visible: shown
            TranslatedText {
                x: AppTheme.s(16)
                anchors.verticalCenter: parent.verticalCenter
                text: rateRow.modelData.currencyCode || ""
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "rateAmount"
                anchors.right: parent.right
                anchors.rightMargin: AppTheme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                text: Format.rateText(rateRow.modelData.forexSelling, sheet.inverse)
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            TapArea {
                anchors.fill: parent
                onTapped: if (sheet.onSelect) sheet.onSelect(rateRow.modelData)
            }
        }
    }
}
