import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// The merge sheet: the act of the list row on the left, the act to merge it into on the
// right (a tap picks it), then cancel and merge.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "actMergeScreen"
    readonly property real cardWidth: (column.width - arrow.width - 2 * AppTheme.spaceS) / 2
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    Keys.onReturnPressed: ActMerge.submit(sheet)
    Keys.onEnterPressed: ActMerge.submit(sheet)

    component ActCard: Rectangle {
        id: card
        property string name
        width: sheet.cardWidth
        height: AppTheme.actMergeCardHeight
        radius: AppTheme.radiusM
        color: AppTheme.idleFill
        Text {
            anchors.fill: parent
            anchors.margins: AppTheme.spaceS
            text: card.name.length > 0 ? card.name : qsTr("select_acts")
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
        }
    }

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "act_merge_form_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        TranslatedText {
            width: parent.width
            key: "act_merge_form_subtitle"
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Row {
            spacing: AppTheme.spaceS
            ActCard {
                objectName: "actMergeFrom"
                name: ActMerge.fromName
            }
            Text {
                id: arrow
                anchors.verticalCenter: parent.verticalCenter
                text: Icons.text("arrow_forward")
                font.family: Icons.family
                font.pixelSize: AppTheme.iconL
                color: AppTheme.accent
            }
            PressScaleButton {
                objectName: "actMergeTo"
                width: sheet.cardWidth
                height: AppTheme.actMergeCardHeight
                onPressed: () => ActMerge.showActPicker()
                ActCard {
                    name: ActMerge.toName
                    AppIconButton {
                        objectName: "actMergePick"
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        glyph: Icons.glyph("person_add")
                        iconSize: AppTheme.iconS
                        Accessible.name: qsTr("select_acts")
                        onClicked: ActMerge.showActPicker()
                    }
                }
            }
        }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "sheetCancelButton"
                height: AppTheme.controlHeight
                key: "cancel"
                variant: AppButton.Quiet
                onClicked: sheet.route.close()
            }
            AppButton {
                id: mainButton
                objectName: "actMergeButton"
                height: AppTheme.controlHeight
                key: "act_merge"
                onClicked: ActMerge.submit(sheet)
            }
        }
    }
}
