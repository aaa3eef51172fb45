import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The addresses of the selected company, disabled ones on request; a row's sheet edits,
// deletes, enables or disables it.
ListPageScaffold {
    id: page
    objectName: "CompanyAddressListPage"
    title: "addresses"
    addLabel: "company_address_add"
    onAdd: () => CompanyAddresses.openAddForm()

    onFirstLoad: CompanyAddresses.reload()
    Component.onDestruction: CompanyAddresses.listPageEnded()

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
                edit: () => CompanyAddresses.openEditForm(sheet.row.id),
                "delete": () => CompanyAddresses.confirmDelete(sheet.row.id),
                toggle: () => CompanyAddresses.toggleDisabled(sheet.row.id)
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
                    Accessible.name: qsTr(CompanyAddresses.addressShowDisabled ? "hide" : "show")
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: CompanyAddresses.addressShowDisabled ? Icons.glyph("visibility_off") : Icons.glyph("visibility")
                    onClicked: CompanyAddresses.flipShowDisabled()
                }
                AppTextButton {
                    objectName: "showDisabledButton"
                    anchors.verticalCenter: parent.verticalCenter
                    key: CompanyAddresses.addressShowDisabled ? "hide" : "show"
                    onClicked: CompanyAddresses.flipShowDisabled()
                }
            }
        }
        Text {
            objectName: "selectedCompanyName"
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            text: CompanyAddresses.selectedCompanyName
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
        model: CompanyAddresses.rows
        onRefresh: () => CompanyAddresses.reload()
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
