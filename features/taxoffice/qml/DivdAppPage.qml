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
            // The e-notices, with the number of unread ones; a tap loads the first page, then
            // opens the list.
            Rectangle {
                objectName: "divdNoticesModule"
                visible: DivdAuth.isLoggedIn
                width: parent.width
                height: AppTheme.tileRowHeight
                radius: AppTheme.radiusM
                border.color: AppTheme.border
                Row {
                    x: AppTheme.spaceL
                    width: parent.width - 2 * x
                    height: parent.height
                    spacing: AppTheme.spaceM
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Icons.text("inbox")
                        font.family: Icons.family
                        font.pixelSize: AppTheme.iconL
                        color: AppTheme.primary
                    }
                    TranslatedText {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - AppTheme.iconL * 2 - badge.width - 3 * parent.spacing
                        key: "divd_notices"
                    }
                    Rectangle {
                        id: badge
                        objectName: "divdUnreadBadge"
                        readonly property string count: DivdNotices.unreadNoticeCountStr
                        anchors.verticalCenter: parent.verticalCenter
                        visible: count.length > 0 && count !== "0"
                        width: visible ? Math.max(badgeText.implicitWidth + AppTheme.spaceM, height) : 0
                        height: badgeText.implicitHeight + AppTheme.spaceS
                        radius: AppTheme.radiusS
                        color: AppTheme.badge
                        Text {
                            id: badgeText
                            anchors.centerIn: parent
                            text: badge.count
                            color: AppTheme.inkOnPrimary
                            font.pixelSize: AppTheme.fontCaption
                            font.weight: Font.DemiBold
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Icons.text("chevron_right")
                        font.family: Icons.family
                        font.pixelSize: AppTheme.iconL
                        color: AppTheme.muted
                    }
                }
                TapArea {
                    anchors.fill: parent
                    onTapped: DivdNotices.openNoticeList()
                }
            }
        }
    }
}
