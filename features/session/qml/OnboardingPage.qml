pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// Three introduction pages, then the login page; skip finishes the
// introduction for good. The arrows move the pager too; the dots only show where it is.
Page {
    id: page
    objectName: "OnboardingPage"
    background: Rectangle { color: AppTheme.surface }

    property bool ready: false
    // The sign-in's connections open while its page is shown, and again when the app comes
    // back to the front on it.
    readonly property bool appActive: Qt.application.state === Qt.ApplicationActive // qmllint disable type
    readonly property bool loginShown: page.ready && pager.currentIndex === 3 && appActive
    onLoginShownChanged: if (loginShown) AuthStore.warmConnections()
    readonly property var introductions: [
        { image: "first_onboarding_image.png", title: "first_onboarding_title",
          text: "first_onboarding_text" },
        { image: "second_onboarding_image.png", title: "second_onboarding_title",
          text: "second_onboarding_text" },
        { image: "third_onboarding_image.png", title: "third_onboarding_title",
          text: "third_onboarding_text" }
    ]

    // The pager above the bar, which gives its room up while the keyboard shows.
    AppPager {
        id: pager
        objectName: "onboardingPager"
        // Its width once the pages are all in and the stored page is chosen: a list as wide as
        // the page before that stays on a page that the pages added later push along.
        width: page.ready ? parent.width : 0
        anchors.top: parent.top
        anchors.bottom: bar.visible ? bar.top : parent.bottom
        anchors.bottomMargin: bar.visible ? AppTheme.fixed.spaceL : 0
        clip: true
        // Pages are still being inserted until the page is complete.
        onCurrentIndexChanged: if (page.ready) OnboardingStore.currentPage = currentIndex

        Repeater {
            model: page.introductions
            delegate: Item {
                id: introduction
                required property var modelData
                Column {
                    anchors.fill: parent
                    anchors.margins: AppTheme.fixed.spaceXl
                    spacing: AppTheme.fixed.spaceL
                    Image {
                        width: parent.width
                        height: ScreenScale.usableHeight / 1.8
                        fillMode: Image.PreserveAspectCrop
                        source: "qrc:/brantel/assets/images/" + introduction.modelData.image
                    }
                    Text {
                        width: parent.width
                        text: qsTranslate("Onboarding", introduction.modelData.title)
                        font.bold: true
                        font.pixelSize: AppTheme.fontXLarge
                        color: AppTheme.ink
                        wrapMode: Text.Wrap
                    }
                    Text {
                        width: parent.width
                        text: qsTranslate("Onboarding", introduction.modelData.text)
                        font.pixelSize: AppTheme.fontLead
                        color: AppTheme.ink
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        // Off screen its fields and buttons are no stops of Tab.
        LoginPage { id: login; enabled: SwipeView.isCurrentItem }
    }

    // Skip on the left, the dots in the middle of the room beside it; skip keeps its room while
    // it is hidden, so that the dots stay where they are.
    Item {
        id: bar
        objectName: "onboardingBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: AppTheme.fixed.spaceL
        height: Math.max(skip.implicitHeight, dots.implicitHeight)
        visible: !Qt.inputMethod.visible // qmllint disable type

        AppTextButton {
            id: skip
            objectName: "skipButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: pager.currentIndex !== 3
            key: "skip"
            Accessible.name: qsTr("skip")
            onClicked: {
                OnboardingStore.finishOnboard()
                pager.setCurrentIndex(3)
                // Skip hides on the login page: the keyboard goes on to the page's first stop.
                if (skip.visualFocus)
                    handOn.start()
            }
            Timer {
                id: handOn
                interval: 0
                onTriggered: {
                    const next = login.nextItemInFocusChain(true)
                    if (next)
                        next.forceActiveFocus(Qt.TabFocusReason)
                }
            }
        }
        PageDots {
            id: dots
            objectName: "stepIndicator"
            readonly property real taken: skip.width + AppTheme.spaceXs
            x: taken + (bar.width - taken - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            count: 4
            currentIndex: pager.currentIndex
        }
    }

    Component.onCompleted: {
        pager.setCurrentIndex(OnboardingStore.currentPage)
        ready = true
    }
}
