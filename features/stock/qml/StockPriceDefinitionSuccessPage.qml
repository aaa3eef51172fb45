import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// Shown alone after a price definition was saved; the way on is the home page.
Rectangle {
    id: page
    objectName: "StockPriceDefinitionSuccessPage"
    color: AppTheme.surface

    Component.onCompleted: Modals.guardBack(page, function() { PriceDefinitions.returnHome() })
    Component.onDestruction: Modals.clearBackGuard(page)

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * AppTheme.spaceXl
        spacing: AppTheme.spaceL
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Icons.text("check_circle")
            font.family: Icons.family
            font.pixelSize: AppTheme.fontHero
            color: AppTheme.accent
        }
        TranslatedText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            key: "congratulations"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        TranslatedText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            key: "stock_price_definitions_success_info"
            wrapMode: Text.Wrap
        }
        AppButton {
            objectName: "returnHomepage"
            width: parent.width
            key: "return_homepage"
            onClicked: PriceDefinitions.returnHome()
        }
    }
}
