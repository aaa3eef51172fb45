import QtQuick
import Brantel.Shell
import Brantel.Kit

// Asks whether an extract covers every currency or only the chosen one; the choice in the sheet
// stays in the sheet.
Item {
    id: sheet
    objectName: "currencyCheckerSheet"
    property var route
    property int selectedCurrency: 4
    property var currencies: []
    property var allCurrenciesAction: null
    property var selectedCurrencyAction: null
    implicitHeight: column.implicitHeight + AppTheme.s(32)

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + AppTheme.s(32)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: AppTheme.s(16)
            y: AppTheme.s(16)
            width: sheet.width - 2 * x
            spacing: AppTheme.spaceL
            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, selector.implicitHeight)
                TranslatedText {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - selector.width
                    key: "currency_checker"
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
                CurrencyFilterSelector {
                    id: selector
                    anchors.right: parent.right
                    width: implicitWidth
                    currencies: sheet.currencies
                    selected: sheet.selectedCurrency
                    onChanged: currency => sheet.selectedCurrency = currency
                }
            }
            TranslatedText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                key: "currency_checker_info"
            }
            Row {
                width: parent.width
                spacing: AppTheme.spaceM
                AppButton {
                    objectName: "allCurrenciesButton"
                    width: (parent.width - parent.spacing) / 2
                    height: Math.max(62, AppTheme.s(52))
                    key: "get_all_currencies"
                    background: AppTheme.surface
                    labelColor: AppTheme.secondaryText
                    borderColor: AppTheme.secondaryText
                    radius: AppTheme.s(56)
                    fontWeight: Font.Bold
                    onClicked: if (sheet.allCurrenciesAction) sheet.allCurrenciesAction()
                }
                AppButton {
                    objectName: "selectedCurrencyButton"
                    width: (parent.width - parent.spacing) / 2
                    height: Math.max(62, AppTheme.s(52))
                    key: "get_only_selected_currencies"
                    background: AppTheme.accent
                    labelColor: AppTheme.inkOnPrimary
                    radius: AppTheme.s(56)
                    fontWeight: Font.Bold
                    onClicked: if (sheet.selectedCurrencyAction) sheet.selectedCurrencyAction()
                }
            }
        }
    }
}
