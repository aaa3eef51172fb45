import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Home

// The summary's title, the switch that shows or hides the balance, and its date range.
Item {
    id: card
    objectName: "accountSummaryCard"
    implicitHeight: AppTheme.controlHeight
    readonly property var ranges: ["today", "this_week", "this_month", "last_month", "this_year", "last_year"]

    TranslatedText {
        anchors.verticalCenter: parent.verticalCenter
        key: "account_summary"
        font.pixelSize: AppTheme.fontLead
        font.weight: Font.Bold
    }
    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: AppTheme.spaceS
        // As high as the date box beside it, and level with it.
        Rectangle {
            objectName: "balanceEyeBox"
            anchors.bottom: parent.bottom
            width: height
            height: AppTheme.controlHeight
            radius: AppTheme.radiusM
            border.color: AppTheme.border
            AppIconButton {
                id: eye
                anchors.centerIn: parent
                objectName: Home.showCompanyBalance ? "show" : "hide"
                glyph: Home.showCompanyBalance ? Icons.glyph("visibility") : Icons.glyph("visibility_off")
                onClicked: Home.toggleShowCompanyBalance()
            }
        }
        DropdownField {
            id: rangeField
            objectName: "homeDateRange"
            width: AppTheme.homeDateRangeWidth
            items: card.ranges
            itemText: item => qsTr(item)
            selectedValue: card.ranges[Home.selectedHomeDateRangeFilterType]
            onChosen: item => Home.chooseDateRange(card.ranges.indexOf(item))
            // The box shows the range the store holds, also after a choice.
            Connections {
                target: rangeField.field
                function onInitialValueChanged() { rangeField.field.reset() }
            }
        }
    }
}
