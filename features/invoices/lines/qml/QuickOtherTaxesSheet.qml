import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The other taxes a line can carry, one at a time: a second touch on the chosen one clears it.
// Save hands a fixed-rate tax over at once and asks the rate of the others first.
SheetScaffold {
    id: sheet
    acceptAction: () => save.press()
    objectName: "QuickOtherTaxesSheet"
    windowShare: 0.8

    TranslatedText {
        id: title
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        key: "select_other_taxes"
        font.pixelSize: AppTheme.fontTitle
        font.weight: Font.Bold
    }
    ListView {
        objectName: "otherTaxRows"
        anchors.top: title.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: save.top
        width: parent.width
        clip: true
        model: ItemPricing.otherTaxRows
        delegate: Column {
            id: row
            required property var modelData
            required property int index
            objectName: "otherTaxRow_" + index
            width: ListView.view.width
            Item {
                width: parent.width
                height: texts.implicitHeight + 2 * AppTheme.itemRowPadding
                TapArea {
                    anchors.fill: parent
                    onTapped: ItemPricing.toggleOtherTax(row.index)
                }
                Column {
                    id: texts
                    x: AppTheme.spaceL
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 2 * x - radio.width
                    spacing: AppTheme.spaceXxs
                    Row {
                        spacing: AppTheme.spaceS
                        Text {
                            text: row.modelData.name
                            color: AppTheme.ink
                            font.weight: Font.DemiBold
                        }
                        Rectangle {
                            visible: row.modelData.rate.length > 0
                            width: badge.implicitWidth + AppTheme.spaceS
                            height: badge.implicitHeight + AppTheme.spaceXxs
                            radius: AppTheme.radiusS
                            color: "transparent"
                            border.color: AppTheme.badge
                            Text {
                                id: badge
                                anchors.centerIn: parent
                                text: row.modelData.rate
                                color: AppTheme.badge
                                font.pixelSize: AppTheme.fontCaption
                            }
                        }
                    }
                    Text {
                        width: parent.width
                        text: row.modelData.description
                        wrapMode: Text.Wrap
                        color: AppTheme.secondaryText
                        font.pixelSize: AppTheme.fontCaption
                    }
                }
                Rectangle {
                    id: radio
                    objectName: "otherTaxRadio"
                    anchors.right: parent.right
                    anchors.rightMargin: AppTheme.spaceL
                    anchors.verticalCenter: parent.verticalCenter
                    width: AppTheme.iconM
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.width: 2
                    border.color: row.modelData.selected ? AppTheme.action : AppTheme.border
                    Rectangle {
                        anchors.centerIn: parent
                        visible: row.modelData.selected
                        width: parent.width / 2
                        height: width
                        radius: width / 2
                        color: AppTheme.action
                    }
                }
            }
            HorizontalRule { width: parent.width }
        }
    }
    AppButton {
        id: save
        objectName: "otherTaxSave"
        x: AppTheme.spaceL
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spaceL
        width: parent.width - 2 * x
        key: "save"
        onClicked: ItemPricing.saveOtherTax()
    }
}
