import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The despatch notes the invoice covers. A hand-entered one can be changed; a picked one only
// removed.
Column {
    id: section
    objectName: "DespatchInformationSection"
    // The header step's date format for the section's dates.
    property string dateFormat: "dd/MM/yyyy HH:mm"
    property bool expanded: true
    width: parent ? parent.width : 0
    spacing: AppTheme.spaceS

    CollapsibleSectionHeader {
        width: section.width
        titleKey: "despatch_informations"
        expanded: section.expanded
        onToggle: () => section.expanded = !section.expanded
        onAdd: () => DespatchDocRefs.openDespatchDocRefForm()
    }
    Repeater {
        model: section.expanded ? DespatchDocRefs.docRefRows : []
        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            objectName: "despatchDocRefRow" + index
            width: section.width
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
                    text: qsTr("despatch_item_document_no").replace("@DOCNO", row.modelData.docNo)
                }
                Text {
                    width: parent.width
                    elide: Text.ElideRight
                    color: AppTheme.inactive
                    text: qsTr("despatch_item_issue_date").replace("@ISSUEDATE",
                                                                   row.modelData.issueDate)
                }
            }
            Row {
                id: rowButtons
                anchors.right: parent.right
                anchors.rightMargin: AppTheme.spaceS
                anchors.verticalCenter: parent.verticalCenter
                AppIconButton {
                    objectName: "despatchDocRefEdit" + row.index
                    visible: row.modelData.editable
                    glyph: Icons.glyph("edit")
                    onClicked: DespatchDocRefs.editDespatchDocRef(row.index)
                }
                AppIconButton {
                    objectName: "despatchDocRefDelete" + row.index
                    glyph: Icons.glyph("delete")
                    color: AppTheme.errorInk
                    onClicked: DespatchDocRefs.deleteDespatchDocRef(row.index)
                }
            }
        }
    }
}
