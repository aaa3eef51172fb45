import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Home

// The company's balance in six tiles, two a row; a tap shows the tab the tile belongs to.
Grid {
    id: totals
    objectName: "dashboardTotals"
    columns: 2
    spacing: AppTheme.spaceS
    Repeater {
        model: Home.balanceTiles
        PressScaleButton {
            id: tile
            required property var modelData
            objectName: "dashboardTile_" + modelData.label
            width: (totals.width - totals.spacing) / 2
            height: AppTheme.homeTileHeight
            onPressed: () => Home.showTab(tile.modelData.tab, true)
            Rectangle {
                width: tile.width
                height: tile.height
                radius: AppTheme.radiusL
                color: AppTheme[tile.modelData.tint]
                Column {
                    x: AppTheme.spaceM
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 2 * x
                    spacing: AppTheme.spaceXs
                    AmountText {
                        objectName: "tileAmount"
                        amount: tile.modelData.amount
                        pixelSize: AppTheme.fontTitle
                        hideDebt: !tile.modelData.showDebt
                    }
                    TranslatedText {
                        objectName: "tileLabel"
                        width: parent.width
                        key: tile.modelData.label
                        font.pixelSize: AppTheme.fontCaption
                        color: AppTheme.caption
                    }
                }
            }
        }
    }
}
