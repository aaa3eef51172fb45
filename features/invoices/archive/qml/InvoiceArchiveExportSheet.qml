import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// What the archive zip of the listed range holds: any of the PDFs, the UBL documents and an
// Excel list. Every opening starts with all three ticked.
SheetScaffold {
    id: sheet
    objectName: "InvoiceArchiveExportSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL
    acceptAction: () => InvoiceArchive.applyExport()

    readonly property var glyphs: ["picture_as_pdf", "code", "description"]

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "export_choices"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
        }
        TranslatedText {
            width: parent.width
            key: "export_choices_sub_title"
            wrapMode: Text.WordWrap
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Row {
            width: parent.width
            Repeater {
                model: InvoiceArchive.exportChoices
                delegate: Item {
                    id: choice
                    required property int index
                    required property var modelData
                    objectName: "exportChoice_" + modelData.label
                    width: column.width / 3
                    height: choiceBody.implicitHeight + AppTheme.spaceM
                    Column {
                        id: choiceBody
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: AppTheme.spaceXs
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            font.family: Icons.family
                            font.pixelSize: AppTheme.iconXl
                            text: Icons.text(sheet.glyphs[choice.index])
                            color: choice.modelData.selected ? AppTheme.accent
                                                             : AppTheme.secondaryText
                        }
                        Text {
                            objectName: "exportChoiceBox"
                            anchors.horizontalCenter: parent.horizontalCenter
                            font.family: Icons.family
                            font.pixelSize: AppTheme.iconM
                            text: Icons.text(choice.modelData.selected ? "check_box" : "check_box_outline_blank")
                            color: choice.modelData.selected ? AppTheme.accent : AppTheme.inactive
                        }
                        TranslatedText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            key: choice.modelData.label
                            color: AppTheme.ink
                        }
                    }
                    TapArea {
                        anchors.fill: parent
                        onTapped: InvoiceArchive.toggleChoice(choice.index)
                    }
                }
            }
        }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "exportCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                objectName: "exportApply"
                key: "apply"
                onClicked: InvoiceArchive.applyExport()
            }
        }
    }
}
