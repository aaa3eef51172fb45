import QtQuick
import Brantel.Shell
import Brantel.Kit

// What one multiple draft-invoice request did: how many of the orders succeeded, and for each
// failed one its message and number.
SheetScaffold {
    id: sheet
    objectName: "QuickMarketplaceResultSheet"
    property var result: ({ total: 0, successCount: 0, allSucceeded: true, failed: [] })
    implicitHeight: Math.min(column.implicitHeight + 2 * AppTheme.spaceL, sheet.windowHeight * 0.8)

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 2 * AppTheme.spaceL
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: sheet.width - 2 * x
            spacing: AppTheme.spaceS
            Item {
                width: parent.width
                height: title.implicitHeight
                TranslatedText {
                    id: title
                    key: "marketplace_quick_actions_title"
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
                Rectangle {
                    objectName: "quickResultMark"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: AppTheme.marketplaceMarkSize
                    height: width
                    radius: width / 2
                    color: sheet.result.allSucceeded ? AppTheme.accent : AppTheme.badge
                }
            }
            Row {
                width: parent.width
                spacing: AppTheme.spaceS
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Icons.text("done")
                    font.family: Icons.family
                    font.pixelSize: AppTheme.iconM
                    color: AppTheme.accent
                }
                Text {
                    objectName: "quickResultSummary"
                    width: parent.width - AppTheme.iconM - AppTheme.spaceS
                    wrapMode: Text.WordWrap
                    text: sheet.result.successCount < sheet.result.total
                          ? qsTr("quick_marketplace_success_orders")
                                .replace("@TOTAL", sheet.result.total)
                                .replace("@SUCCESS", sheet.result.successCount)
                          : qsTr("quick_marketplace_all_is_successed")
                                .replace("@TOTAL", sheet.result.successCount)
                    color: AppTheme.ink
                }
            }
            TranslatedText {
                objectName: "quickResultFailedTitle"
                width: parent.width
                visible: sheet.result.failed.length > 0
                key: "quick_marketplace_failed_orders"
                color: AppTheme.badge
                font.weight: Font.DemiBold
            }
            Repeater {
                model: sheet.result.failed
                delegate: Column {
                    id: failed
                    required property int index
                    required property var modelData
                    objectName: "quickResultFailure_" + failed.index
                    width: column.width
                    spacing: AppTheme.spaceXs
                    Row {
                        width: parent.width
                        spacing: AppTheme.spaceS
                        Text {
                            text: Icons.text("error")
                            font.family: Icons.family
                            font.pixelSize: AppTheme.iconM
                            color: AppTheme.badge
                        }
                        Column {
                            width: parent.width - AppTheme.iconM - AppTheme.spaceS
                            Text {
                                objectName: "quickResultFailureMessage_" + failed.index
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: failed.modelData.message
                                color: AppTheme.ink
                            }
                            Text {
                                width: parent.width
                                text: failed.modelData.orderNumber
                                color: AppTheme.secondaryText
                            }
                        }
                    }
                    HorizontalRule {
                        width: parent.width
                        visible: failed.index < sheet.result.failed.length - 1
                    }
                }
            }
            AppButton {
                objectName: "quickResultClose"
                width: parent.width
                key: "okey"
                onClicked: sheet.route.close()
            }
        }
    }
}
