import QtQuick
import Brantel.Shell
import Brantel.Kit

// Who made and last changed a record and when, and the provider's word on its status, with a
// button that asks the provider again; the rows follow the model in place. The model gives
// rows ({ labelKey, value }), showRefresh, refresh() and description.
SheetScaffold {
    id: sheet
    property var model: null
    property string titleKey
    // The items' object names begin with it: <prefix>Refresh, <prefix>Row_<labelKey>, ...
    property string namePrefix
    // The status mark beside the refresh button.
    property string markName
    property real markWidth
    property real markHeight
    property color markColor
    implicitHeight: Math.min(column.implicitHeight, sheet.windowHeight * 0.9)

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: AppTheme.spaceL
            width: sheet.width - 2 * x
            topPadding: AppTheme.spaceS
            bottomPadding: AppTheme.spaceL
            spacing: AppTheme.spaceM

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: sheet.width * 0.06
                height: AppTheme.handleThickness
                radius: height / 2
                color: AppTheme.withAlpha(AppTheme.inactive, 0.3)
            }
            Item {
                width: parent.width
                height: Math.max(title.implicitHeight, refresh.implicitHeight)
                TranslatedText {
                    id: title
                    anchors.verticalCenter: parent.verticalCenter
                    key: sheet.titleKey
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: AppTheme.spaceS
                    AppTextButton {
                        id: refresh
                        objectName: sheet.namePrefix + "Refresh"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: sheet.model ? sheet.model.showRefresh : false
                        key: "refresh"
                        color: AppTheme.action
                        onClicked: sheet.model.refresh()
                    }
                    Rectangle {
                        objectName: sheet.markName
                        anchors.verticalCenter: parent.verticalCenter
                        width: sheet.markWidth
                        height: sheet.markHeight
                        radius: Math.min(width, height) / 2
                        color: sheet.markColor
                    }
                }
            }
            Repeater {
                model: sheet.model ? sheet.model.rows : []
                delegate: Item {
                    id: row
                    required property var modelData
                    objectName: sheet.namePrefix + "Row_" + row.modelData.labelKey
                    width: column.width
                    height: Math.max(label.implicitHeight, value.implicitHeight)
                    TranslatedText {
                        id: label
                        width: parent.width / 2
                        key: row.modelData.labelKey
                        color: AppTheme.secondaryText
                    }
                    Text {
                        id: value
                        objectName: sheet.namePrefix + "Value"
                        anchors.right: parent.right
                        width: parent.width / 2
                        horizontalAlignment: Text.AlignRight
                        wrapMode: Text.WordWrap
                        text: row.modelData.value
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.fontBody
                    }
                }
            }
            HorizontalRule {
                objectName: sheet.namePrefix + "Divider"
                width: parent.width
                visible: description.visible
            }
            Column {
                id: description
                objectName: sheet.namePrefix + "Description"
                width: parent.width
                spacing: AppTheme.spaceXs
                visible: sheet.model ? sheet.model.description.length > 0 : false
                TranslatedText {
                    key: "integrator_status_desc"
                    color: AppTheme.secondaryText
                }
                Text {
                    objectName: sheet.namePrefix + "DescriptionText"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: sheet.model ? sheet.model.description : ""
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.Bold
                }
            }
        }
    }
}
