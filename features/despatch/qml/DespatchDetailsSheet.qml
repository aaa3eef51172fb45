import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// Who made and last changed a despatch and when, and the provider's word on its status, with a
// button that asks the provider again; the rows follow the store's brief in place.
SheetScaffold {
    id: sheet
    objectName: "DespatchDetailsSheet"
    // The DespatchDetailsModel of this opening.
    property var model: null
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
                    key: "despatch_details"
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: AppTheme.spaceS
                    AppTextButton {
                        id: refresh
                        objectName: "despatchDetailsRefresh"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: sheet.model ? sheet.model.showRefresh : false
                        key: "refresh"
                        color: AppTheme.action
                        onClicked: sheet.model.refresh()
                    }
                    Rectangle {
                        objectName: "despatchDetailsStatusMark"
                        readonly property string tone: sheet.model ? sheet.model.statusTone : "badge"
                        anchors.verticalCenter: parent.verticalCenter
                        width: AppTheme.iconS
                        height: width
                        radius: width / 2
                        color: tone === "primary" ? AppTheme.primary
                                                  : tone === "badge" ? AppTheme.badge : AppTheme.accent
                    }
                }
            }
            Repeater {
                model: sheet.model ? sheet.model.rows : []
                delegate: Item {
                    id: row
                    required property var modelData
                    objectName: "despatchDetailsRow_" + row.modelData.labelKey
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
                        objectName: "despatchDetailsValue"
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
                objectName: "despatchDetailsDivider"
                width: parent.width
                visible: description.visible
            }
            Column {
                id: description
                objectName: "despatchDetailsDescription"
                width: parent.width
                spacing: AppTheme.spaceXs
                visible: sheet.model ? sheet.model.description.length > 0 : false
                TranslatedText {
                    key: "integrator_status_desc"
                    color: AppTheme.secondaryText
                }
                Text {
                    objectName: "despatchDetailsDescriptionText"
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
