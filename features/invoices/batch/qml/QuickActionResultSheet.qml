import QtQuick
import Brantel.Shell
import Brantel.Kit

// What a quick batch action did: how many of the sent invoices succeeded, and why each of the
// others failed.
SheetScaffold {
    id: sheet
    objectName: "quickActionResultSheet"
    property int totalCount: 0
    property int successCount: 0
    property var failedItems: []
    property string descriptionKey
    readonly property string typeText: qsTr(sheet.descriptionKey)
    readonly property string summary: {
        if (sheet.successCount >= sheet.totalCount)
            return qsTr("quick_invoice_all_is_successed").replace("@TOTAL", sheet.successCount)
                .replace("@TYPE", sheet.typeText)
        if (sheet.successCount > 0)
            return qsTr("quick_invoice_success_invoices").replace("@TOTAL", sheet.totalCount)
                .replace("@SUCCESS", sheet.successCount).replace("@TYPE", sheet.typeText)
        return qsTr("quick_invoice_all_failed_invoices")
    }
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
            TranslatedText {
                width: parent.width
                key: "invoice_quick_actions_title"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            Rectangle {
                objectName: "quickActionResultBar"
                width: AppTheme.invoiceStatusBarLength
                height: AppTheme.quickResultBarThickness
                radius: height / 2
                color: sheet.successCount === sheet.totalCount ? AppTheme.accent : AppTheme.badge
            }
            Row {
                width: parent.width
                spacing: AppTheme.spaceS
                Rectangle {
                    width: AppTheme.quickResultMarkSize
                    height: width
                    radius: width / 2
                    color: AppTheme.accent
                    Text {
                        anchors.centerIn: parent
                        text: Icons.text("done")
                        font.family: Icons.family
                        font.pixelSize: AppTheme.iconM
                        color: AppTheme.inkOnPrimary
                    }
                }
                Text {
                    objectName: "quickActionResultSummary"
                    width: parent.width - AppTheme.quickResultMarkSize - AppTheme.spaceS
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.WordWrap
                    text: sheet.summary
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontBody
                }
            }
            TranslatedText {
                objectName: "quickActionResultReason"
                width: parent.width
                visible: sheet.failedItems.length > 0
                key: "quick_invoice_error_reason"
                color: AppTheme.badge
                font.weight: Font.DemiBold
            }
            Repeater {
                model: sheet.failedItems
                delegate: Column {
                    id: failed
                    required property int index
                    required property var modelData
                    objectName: "quickActionFailure_" + index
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
                                objectName: "quickActionFailureMessage"
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: failed.modelData.message.length > 0
                                      ? failed.modelData.message : "-"
                                color: AppTheme.ink
                            }
                            Text {
                                objectName: "quickActionFailureDetail"
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: failed.modelData.title
                                color: AppTheme.secondaryText
                            }
                        }
                    }
                    HorizontalRule {
                        width: parent.width
                        visible: failed.index < sheet.failedItems.length - 1
                    }
                }
            }
            AppButton {
                objectName: "quickActionResultClose"
                width: parent.width
                key: "okey"
                onClicked: sheet.route.close()
            }
        }
    }
}
