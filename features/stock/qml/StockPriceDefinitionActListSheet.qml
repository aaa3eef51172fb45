import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The acts a saved definition is meant for; an active definition takes more acts here.
SheetScaffold {
    id: sheet
    objectName: "StockPriceDefinitionActListSheet"
    readonly property var definition: PriceDefinitions.shownDefinition
    windowShare: 0.8

    Column {
        id: head
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceS
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, addAct.height)
            TranslatedText {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - addAct.width - dot.width - 2 * AppTheme.spaceS
                key: "stock_price_definitions_act_list"
                elide: Text.ElideRight
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            AppTextButton {
                id: addAct
                objectName: "actListAddAct"
                anchors.right: dot.left
                anchors.rightMargin: AppTheme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                visible: !!sheet.definition.isActive
                key: "add_act"
                onClicked: PriceDefinitions.openDefinitionActPicker()
            }
            Rectangle {
                id: dot
                objectName: "actListStatus"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: AppTheme.statusDotSize
                height: width
                radius: width / 2
                color: sheet.definition.isActive ? AppTheme.accent : AppTheme.badge
            }
        }
        Text {
            objectName: "actListCount"
            width: parent.width
            text: qsTr("piece").replace("@PIECE", PriceDefinitions.actRows.length)
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
    }
    ListView {
        anchors.top: head.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        clip: true
        spacing: AppTheme.spaceS
        model: PriceDefinitions.actRows
        delegate: PriceDefinitionActRow {
            required property var modelData
            required property int index
            objectName: "definitionAct_" + index
            width: ListView.view.width
            row: modelData
        }
    }
}
