import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session
import Brantel.Company
import Brantel.Home

// Where every login ends: six tabs under one bar and above one bottom bar. The tab shown and
// the dashboard's range live in the home store, so they survive the page.
Rectangle {
    id: page
    objectName: "HomePage"
    color: AppTheme.surface
    // A list on a tab keeps this room below its last row while the floating button shows.
    readonly property real floatingButtonRoom: fab.visible && !fab.besideColumn ? fab.height + 2 * AppTheme.spaceL : 0

    // The tabs that have come into view, a bit each: a module menu is made once a part of its tab
    // shows, so that home's start makes only the tab in view.
    property int shownTabs: 0
    function markShownTabs() {
        if (pager.width <= 0)
            return
        const first = Math.max(0, Math.floor(pager.contentX / pager.width))
        const last = Math.min(pager.count - 1,
                              Math.ceil((pager.contentX + pager.width) / pager.width) - 1)
        let shown = shownTabs
        for (let index = first; index <= last; ++index)
            shown |= 1 << index
        shownTabs = shown
    }

    // Whether a tab at that place of the row lies in the pager's view: a tab out of it takes no
    // part in the Tab chain, so the keyboard never stops where the user cannot see.
    function inView(left, tabWidth) {
        return left < pager.contentX + pager.width && left + tabWidth > pager.contentX
    }

    // Slides to the tab over the store's duration, or jumps there.
    function show(index, animate) {
        if (index < 0 || index >= pager.count)
            return
        slide.stop()
        if (!animate) {
            pager.contentX = index * pager.width
            if (pager.width > 0)
                Home.bottomNavigationBarIndex = index
            page.markShownTabs()
            return
        }
        slide.index = index
        slide.to = index * pager.width
        slide.start()
    }

    Component.onCompleted: {
        // The consents not yet given are asked as soon as home opens.
        KvkkScreens.startHomeConsentCheck()
        Modals.guardBack(page, function() { Home.leave() })
    }
    Component.onDestruction: Modals.clearBackGuard(page)
    // Once the pager has its width, the stored tab is shown without a slide.
    Timer {
        interval: 0
        running: true
        onTriggered: page.show(Home.bottomNavigationBarIndex, false)
    }

    Connections {
        target: Home
        function onPageRequested(index, animate) { page.show(index, animate) }
        function onLeaveConfirmed() { Qt.quit() }
    }

    AppTopBar {
        id: topBar
        width: page.width
        showNotifications: true
        showMore: true
        hideBack: Home.bottomNavigationBarIndex === 0
        companySwitchTitle: Home.bottomNavigationBarIndex === 0
        companySwitch: Component { CompanySwitchButton {} }
        onBack: () => page.show(0, true)
    }

    // The six tabs side by side; a drag settles on the nearest one.
    Flickable {
        id: pager
        objectName: "homePager"
        readonly property int count: 6
        anchors.top: topBar.bottom
        anchors.bottom: bottomBar.top
        width: page.width
        clip: true
        contentWidth: tabs.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        // Each page the view comes to rest on becomes the selected tab.
        function reportPage() {
            if (width > 0)
                Home.bottomNavigationBarIndex = Math.round(contentX / width)
        }
        onMovementEnded: page.show(Math.round(contentX / width), true)
        onContentXChanged: page.markShownTabs()
        // A new size keeps the selected tab in view; a slide under way ends on its tab at once,
        // as its end was reckoned in the old width. A drag settles when it ends. The tabs' row
        // takes the new width after the pager: until then the view is held inside the old
        // content, so the tab is placed again once the row has grown.
        function keepTab() {
            if (slide.running)
                page.show(slide.index, false)
            else if (!moving)
                page.show(Home.bottomNavigationBarIndex, false)
        }
        onWidthChanged: keepTab()
        onContentWidthChanged: keepTab()
        NumberAnimation {
            id: slide
            // The tab it slides to.
            property int index: 0
            target: pager
            property: "contentX"
            duration: Home.pageDuration
            easing.type: Easing.Bezier
            easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1.0, 1.0]
            onFinished: pager.reportPage()
        }
        Row {
            id: tabs
            height: pager.height
            HomeDashboardTab {
                width: pager.width
                height: tabs.height
                enabled: page.inView(x, width)
            }
            Loader {
                width: pager.width
                height: tabs.height
                enabled: page.inView(x, width)
                active: (page.shownTabs & (1 << 1)) !== 0
                sourceComponent: ModuleMenu { kind: "outgoing" }
            }
            Loader {
                width: pager.width
                height: tabs.height
                enabled: page.inView(x, width)
                active: (page.shownTabs & (1 << 2)) !== 0
                sourceComponent: ModuleMenu { kind: "incoming" }
            }
            Item {
                id: actTab
                objectName: "actTab"
                width: pager.width
                height: tabs.height
                enabled: page.inView(x, width)
                // Made when the tab is first shown, so that home's start loads no act list.
                property bool shown: false
                Component.onCompleted: shown = Home.bottomNavigationBarIndex === 3
                Connections {
                    target: Home
                    function onBottomNavigationBarIndexChanged() {
                        if (Home.bottomNavigationBarIndex === 3)
                            actTab.shown = true
                    }
                }
                Loader {
                    anchors.fill: parent
                    active: actTab.shown && String(Home.actListPage).length > 0
                    source: Home.actListPage
                }
                EmptyState {
                    visible: String(Home.actListPage).length === 0
                    anchors.centerIn: parent
                    width: parent.width
                }
            }
            Loader {
                width: pager.width
                height: tabs.height
                enabled: page.inView(x, width)
                active: (page.shownTabs & (1 << 4)) !== 0
                sourceComponent: ModuleMenu { kind: "stock" }
            }
            Loader {
                objectName: "otherTab"
                width: pager.width
                height: tabs.height
                enabled: page.inView(x, width)
                // The settings index opens its entries only once it is shown.
                active: Home.bottomNavigationBarIndex === 5 || item !== null
                source: "qrc:/brantel/qml/Brantel/Company/SettingsPage.qml"
            }
        }
    }

    AddActionButton {
        id: fab
        objectName: "homeFab"
        // Above the bottom card, which cuts its notch where the button reaches into it.
        z: 1
        visible: Home.bottomNavigationBarIndex === 0 || Home.bottomNavigationBarIndex === 3
        anchors.right: page.right
        anchors.bottom: bottomBar.top
        anchors.margins: AppTheme.spaceL
        anchors.rightMargin: cornerMargin
        usableWithoutCompany: Home.bottomNavigationBarIndex === 0
        label: Home.bottomNavigationBarIndex === 3 ? "new_act" : "new"
        onPressed: () => {
            if (Home.bottomNavigationBarIndex === 3)
                Home.openNewAct()
            else
                Navigator.pushNamed("/home-fab-menu")
        }
    }

    HomeBottomBar {
        id: bottomBar
        width: page.width
        anchors.bottom: page.bottom
        notchFor: fab
        onPicked: index => page.show(index, true)
    }
}
