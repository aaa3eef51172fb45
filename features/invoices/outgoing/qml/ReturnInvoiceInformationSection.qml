import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The documents a return invoice returns: those the backend holds for the invoice first, then
// those entered since, which go to the backend with the next draft update.
Column {
    id: section
    objectName: "ReturnInvoiceInformationSection"
    // The header step's date format for the section's dates.
    property string dateFormat: "dd/MM/yyyy HH:mm"
    property bool expanded: true
    width: parent ? parent.width : 0
    spacing: AppTheme.spaceS

    Loader {
        width: section.width
        active: ReturnDocRefs.shown
        visible: active
        sourceComponent: Column {
            id: body
            spacing: AppTheme.spaceS
            CollapsibleSectionHeader {
                width: body.width
                titleKey: "return_invoice_informations"
                expanded: section.expanded
                onToggle: () => section.expanded = !section.expanded
                onAdd: () => ReturnDocRefs.openDocRefForm(true)
            }
            Repeater {
                model: section.expanded ? ReturnDocRefs.docRefRows : []
                delegate: Rectangle {
                    id: row
                    required property var modelData
                    required property int index
                    objectName: "returnDocRefRow" + index
                    width: body.width
                    height: rowTexts.implicitHeight + 2 * AppTheme.spaceS
                    radius: AppTheme.radiusM
                    color: AppTheme.surface
                    border.width: 1
                    border.color: AppTheme.border
                    Column {
                        id: rowTexts
                        anchors.left: parent.left
                        anchors.right: rowButtons.left
                        anchors.margins: AppTheme.spaceM
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: AppTheme.spaceXs
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            color: AppTheme.ink
                            font.weight: Font.Medium
                            text: qsTr("doc_ref_item_document_no").replace("@DOCNO",
                                                                           row.modelData.docNo)
                        }
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            color: AppTheme.inactive
                            text: qsTr("doc_ref_item_issue_date").replace("@ISSUEDATE",
                                                                          row.modelData.issueDate)
                        }
                    }
                    Row {
                        id: rowButtons
                        anchors.right: parent.right
                        anchors.rightMargin: AppTheme.spaceS
                        anchors.verticalCenter: parent.verticalCenter
                        AppIconButton {
                            objectName: "returnDocRefEdit" + row.index
                            glyph: Icons.glyph("edit")
                            onClicked: ReturnDocRefs.editDocRef(row.index)
                        }
                        AppIconButton {
                            objectName: "returnDocRefDelete" + row.index
                            glyph: Icons.glyph("delete")
                            color: AppTheme.errorInk
                            onClicked: ReturnDocRefs.deleteDocRef(row.index)
                        }
                    }
                }
            }
        }
    }
}
