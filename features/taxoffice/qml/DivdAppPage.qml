import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.TaxOffice

// The tax office home: while the session is logged in, the greeting and the debt summary's
// cards; while not, the login form in their place.
Rectangle {
    id: page
    objectName: "DivdAppPage"
    color: AppTheme.surface

    // Every visit starts with it set: the first build while logged in loads the summary and
    // the counts once.
    property bool firstLoad: true
    DivdHomeState { id: home }
    function loadOnce() {
        if (page.firstLoad && DivdAuth.isLoggedIn) {
            page.firstLoad = false
            home.firstLoad()
        }
    }

    Component.onCompleted: {
        page.loadOnce()
        // Opened without the login's preparation (the settings list's entry).
        home.prepare()
    }
    Connections {
        target: DivdAuth
        function onUserInfoChanged() { page.loadOnce() }
    }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "divd"
        Row {
            objectName: "divdTopBarActions"
            anchors.right: parent.right
            anchors.rightMargin: AppTheme.spaceXs
            anchors.verticalCenter: parent.verticalCenter
            visible: DivdAuth.isLoggedIn
            AppIconButton {
                objectName: "divdRefresh"
                Accessible.name: qsTr("refresh")
                glyph: Icons.glyph("refresh")
                iconSize: AppTheme.iconL
                color: AppTheme.inkOnPrimary
                onClicked: home.refresh()
            }
            AppIconButton {
                objectName: "divdLogout"
                Accessible.name: qsTr("logout")
                glyph: Icons.glyph("logout")
                iconSize: AppTheme.iconL
                color: AppTheme.inkOnPrimary
                onClicked: home.logOut()
            }
        }
    }

    Flickable {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        contentHeight: body.implicitHeight + 2 * AppTheme.spaceL
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: parent.width - 2 * AppTheme.spaceL
            spacing: AppTheme.spaceM

            Text {
                objectName: "divdWelcome"
                visible: DivdAuth.isLoggedIn
                width: parent.width
                text: qsTr("welcome") + ", " + DivdAuth.userFullName
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontLead
                wrapMode: Text.Wrap
            }
            Loader {
                width: parent.width
                active: !DivdAuth.isLoggedIn
                visible: active
                sourceComponent: DivdLoginForm { }
            }
            Repeater {
                model: DivdAuth.isLoggedIn ? DivdApp.debtCards : []
                delegate: DivdDebtCard {
                    required property int index
                    required property var modelData
                    objectName: "debtCard_" + index
                    width: body.width
                    debt: modelData
                }
            }
            TranslatedText {
                visible: DivdAuth.isLoggedIn
                topPadding: AppTheme.spaceS
                key: "divd_modules"
                font.weight: Font.DemiBold
            }
            // Each module loads its first page, then opens its list.
            DivdModuleTile {
                objectName: "divdNoticesModule"
                visible: DivdAuth.isLoggedIn
                width: parent.width
                glyph: Icons.glyph("inbox")
                titleKey: "divd_notices"
                badgeText: DivdNotices.unreadNoticeCountStr
                onTapped: DivdNotices.openNoticeList()
            }
            DivdModuleTile {
                objectName: "divdOtherNoticesModule"
                visible: DivdAuth.isLoggedIn
                width: parent.width
                glyph: Icons.glyph("account_balance")
                titleKey: "divd_other_notices"
                onTapped: DivdOtherNotices.openNoticeList()
            }
            DivdModuleTile {
                objectName: "divdInvoicesModule"
                visible: DivdAuth.isLoggedIn
                width: parent.width
                glyph: Icons.glyph("receipt")
                titleKey: "divd_invoices"
                onTapped: DivdInvoices.openHomeModule()
            }
        }
    }
}
