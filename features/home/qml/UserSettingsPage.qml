import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session
import Brantel.Company
import Brantel.Home

// The side menu: who is logged in, then the profile, the companies, support, the app settings
// and logout.
Rectangle {
    id: page
    objectName: "UserSettingsPage"
    color: AppTheme.surface

    component SideMenuEntry: Rectangle {
        id: entry
        property string title
        property int glyph
        property color tint
        property string trailing
        // A second line, translated when it is a key and shown as it is otherwise.
        property string subtitle
        property var action: null
        objectName: "sideMenu_" + title
        width: parent ? parent.width : 0
        height: visible ? AppTheme.rowHeight : 0
        Rectangle {
            id: square
            x: AppTheme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            width: AppTheme.sideMenuIconTileSize
            height: width
            radius: AppTheme.radiusM
            color: entry.tint
            Text {
                anchors.centerIn: parent
                text: String.fromCodePoint(entry.glyph)
                font.family: Icons.family
                font.pixelSize: AppTheme.fontHeading
                color: AppTheme.ink
            }
        }
        Column {
            anchors.left: square.right
            anchors.leftMargin: AppTheme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            TranslatedText {
                objectName: entry.title
                key: entry.title
                font.weight: Font.Medium
            }
            TranslatedText {
                objectName: entry.objectName + "_subtitle"
                visible: entry.subtitle.length > 0
                key: entry.subtitle
                font.pixelSize: AppTheme.fontCaption
                font.weight: Font.Bold
                color: AppTheme.withAlpha(AppTheme.ink, 0.55)
            }
        }
        Text {
            objectName: entry.objectName + "_trailing"
            anchors.right: parent.right
            anchors.rightMargin: AppTheme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            text: entry.trailing
            font.bold: true
            color: AppTheme.muted
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppTheme.divider }
        TapArea { anchors.fill: parent; onTapped: if (entry.action) entry.action() }
    }

    Column {
        id: header
        y: AppTheme.spaceXxl
        width: page.width
        spacing: AppTheme.spaceS
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: AppTheme.sideMenuAvatarSize
            height: width
            radius: AppTheme.radiusXl
            color: AppTheme.withAlpha(AppTheme.action, 0.3)
            Text {
                objectName: "sideMenuInitials"
                anchors.centerIn: parent
                text: UserStore.profileText
                font.pixelSize: AppTheme.fontXLarge
                font.weight: Font.DemiBold
                color: AppTheme.action
            }
        }
        Text {
            objectName: "sideMenuFullName"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: UserStore.fullName
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.Bold
            color: AppTheme.ink
        }
    }
    Column {
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceXl
        width: page.width
        SideMenuEntry {
            title: "profile_info"; glyph: Icons.glyph("person")
            tint: AppTheme.withAlpha(AppTheme.action, 0.2)
            action: () => Profile.openProfile()
        }
        SideMenuEntry {
            title: "company_form_title"; glyph: Icons.glyph("business")
            tint: AppTheme.withAlpha(AppTheme.accent, 0.2)
            trailing: CompanyStore.companyCount + " " + qsTr("company").toLocaleLowerCase()
            action: () => Navigator.pushNamed("/companies")
        }
        SideMenuEntry {
            title: "support"; glyph: Icons.glyph("live_help")
            tint: AppTheme.withAlpha(AppTheme.accent, 0.2)
            action: () => Home.openWebSite()
        }
        SideMenuEntry {
            title: "settings"; glyph: Icons.glyph("settings")
            tint: AppTheme.subtleFill
            action: () => AppSettingsPageModel.open()
        }
        SideMenuEntry {
            title: "logout"; glyph: Icons.glyph("logout")
            tint: AppTheme.withAlpha(AppTheme.badge, 0.2)
            action: () => AuthStore.signOut()
        }
    }
    AppButton {
        objectName: "sideMenuClose"
        anchors.bottom: page.bottom
        anchors.bottomMargin: AppTheme.spaceXl
        anchors.horizontalCenter: page.horizontalCenter
        width: page.width * 0.6
        height: AppTheme.controlHeight
        key: "close"
        onClicked: Navigator.pop()
    }
}
