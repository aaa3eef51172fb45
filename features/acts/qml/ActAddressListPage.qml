import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// The addresses of the selected act, disabled ones on request; a row's sheet edits, enables,
// disables or deletes it. The list loads shortly after the page starts.
ListPageScaffold {
    id: page
    objectName: "ActAddressListPage"
    addLabel: "act_add_address"
    onAdd: () => ActAddresses.openAddForm()

    onFirstLoad: ActAddresses.reload()
    Component.onDestruction: ActAddresses.listPageEnded()

    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                CompanyRowCard {
                    width: sheet.width
                    title: sheet.row.districtOther
                    leftText: sheet.row.street
                    chipText: sheet.row.typeCaption.length > 0 ? qsTr(sheet.row.typeCaption) : ""
                    chipColor: AppTheme.addressTypeColor(sheet.row.type)
                    showOptions: false
                }
            }
            // What each entry of the row's menu does; the row says which are shown.
            readonly property var run: ({
                edit: () => ActAddresses.openEditForm(sheet.row.id),
                toggle: () => ActAddresses.toggleDisabled(sheet.row.id),
                "delete": () => ActAddresses.confirmDelete(sheet.row.id)
            })
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: sheet.run[entry.action]
            }))
        }
    }

    Column {
        id: header
        width: parent.width
        topPadding: AppTheme.spaceS
        Item {
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            height: Math.max(sectionTitle.implicitHeight, toggle.height)
            TranslatedText {
                id: sectionTitle
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - toggle.width
                key: "addresses"
                elide: Text.ElideRight
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            Row {
                id: toggle
                objectName: "showDisabledToggle"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                AppIconButton {
                    objectName: "showDisabledIcon"
                    // Icon and label say what a tap does: show the disabled ones, or hide them again.
                    Accessible.name: qsTr(ActAddresses.addressShowDisabled ? "hide" : "show")
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: ActAddresses.addressShowDisabled ? Icons.glyph("visibility_off") : Icons.glyph("visibility")
                    onClicked: ActAddresses.flipShowDisabled()
                }
                AppTextButton {
                    objectName: "showDisabledButton"
                    anchors.verticalCenter: parent.verticalCenter
                    key: ActAddresses.addressShowDisabled ? "hide" : "show"
                    onClicked: ActAddresses.flipShowDisabled()
                }
            }
        }
        Text {
            objectName: "selectedActName"
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            text: ActAddresses.selectedActName
            elide: Text.ElideRight
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontBody
        }
    }
    PagedListView {
        objectName: "addressRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: ActAddresses.rows
        onRefresh: () => ActAddresses.reload()
        delegate: CompanyRowCard {
            required property int index
            required property var row
            objectName: "addressRow_" + index
            width: ListView.view.width
            title: row.districtOther
            leftText: row.street
            chipText: row.typeCaption.length > 0 ? qsTr(row.typeCaption) : ""
            chipColor: AppTheme.addressTypeColor(row.type)
            onTap: () => Modals.openSheet(optionsSheet, { row: row })
        }
    }
}
