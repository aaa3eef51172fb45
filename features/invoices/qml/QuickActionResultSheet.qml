import QtQuick
import Brantel.Shell
import Brantel.Kit

// What a quick batch action did: how many of the sent invoices succeeded, and why each of the
// others failed.
Item {
    id: sheet
    objectName: "quickActionResultSheet"
    property var route
    property int totalCount: 0
    property int successCount: 0
    property var failedItems: []
    property string descriptionKey
    implicitHeight: column.implicitHeight + AppTheme.s(32)
    Keys.onEscapePressed: sheet.route.close()

    Column {
        id: column
        x: AppTheme.s(16)
        y: AppTheme.s(16)
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceS
        TranslatedText {
            width: parent.width
            key: sheet.descriptionKey
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        TranslatedText {
            objectName: "quickActionResultCounts"
            width: parent.width
            text: qsTr("quick_action_result_counts")
                  .replace("@SUCCESS", sheet.successCount).replace("@TOTAL", sheet.totalCount)
        }
        Repeater {
            model: sheet.failedItems
            delegate: Column {
                id: failed
                required property var modelData
                width: column.width
                TranslatedText {
                    width: parent.width
                    text: failed.modelData.title
                    font.weight: Font.DemiBold
                }
                TranslatedText {
                    width: parent.width
                    text: failed.modelData.message
                    color: AppTheme.errorInk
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
