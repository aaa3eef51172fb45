import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The users of the company picked on the companies page, each with its role; a row's menu
// removes the user or changes the role, the add button invites a new one.
Rectangle {
    id: page
    objectName: "CompanyUsersPage"
    color: AppTheme.surface

    component UserLines: Column {
        id: lines
        property var row: ({})
        spacing: AppTheme.spaceXxs
        TranslatedText {
            objectName: "userFullName"
            width: lines.width
            key: lines.row.userFullName || ""
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        TranslatedText {
            width: lines.width
            key: lines.row.userEmail || ""
            color: AppTheme.secondaryText
            font.weight: Font.DemiBold
        }
        TranslatedText {
            objectName: "userRoleName"
            width: lines.width
            key: lines.row.roleName || ""
            color: AppTheme.secondaryText
        }
    }

    Component {
        id: rowMenu
        OptionsSheet {
            id: menu
            property var row: ({})
            objectName: "companyUserMenu"
            header: Component {
                UserLines {
                    x: AppTheme.spaceL
                    width: menu.width - 2 * x
                    row: menu.row
                }
            }
            tiles: [
                { labelKey: "remove", glyph: Icons.glyph("delete"),
                  onPressed: () => CompanyUsers.confirmRemoveUser(menu.row.id || "") },
                { labelKey: "edit", glyph: Icons.glyph("edit"),
                  onPressed: () => CompanyUsers.openChangeRoleSheet(menu.row.id || "") }
            ]
        }
    }

    AppTopBar {
        id: topBar
        width: page.width
        title: "users"
    }
    Column {
        id: heading
        anchors.top: topBar.bottom
        x: AppTheme.spaceL
        width: page.width - 2 * x
        topPadding: AppTheme.spaceM
        bottomPadding: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "users"
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Text {
            objectName: "selectedCompanyName"
            width: parent.width
            text: CompanyUsers.selectedCompanyName
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontBody
            elide: Text.ElideRight
        }
    }
    PagedListView {
        objectName: "companyUserList"
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        width: page.width
        model: CompanyUsers.users
        onRefresh: () => CompanyUsers.refreshUsers()
        delegate: Rectangle {
            id: card
            required property int index
            required property var row
            objectName: "companyUserRow_" + index
            width: ListView.view.width
            implicitHeight: cardLines.implicitHeight + 2 * AppTheme.spaceM
            color: AppTheme.surface
            UserLines {
                id: cardLines
                x: AppTheme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                width: card.width - 2 * x
                row: card.row
            }
            TapArea {
                anchors.fill: parent
                onTapped: Modals.openSheet(rowMenu, { row: card.row })
            }
            Rectangle {
                anchors.bottom: parent.bottom
                x: AppTheme.spaceL
                width: card.width - 2 * x
                height: 1
                color: AppTheme.border
            }
        }
    }
    AddActionButton {
        objectName: "newUserButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: AppTheme.spaceL
        anchors.rightMargin: cornerMargin
        label: "new_user"
        usableWithoutCompany: true
        onPressed: () => CompanyUsers.openInviteSheet()
    }
}
