pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// Three introduction pages, then the login page; skip finishes the
// introduction for good. The arrows and the dots move the pager too.
Page {
    id: page
    objectName: "OnboardingPage"
    background: Rectangle { color: AppTheme.surface }

    property bool ready: false
    readonly property var introductions: [
        { image: "first_onboarding_image.png", title: "first_onboarding_title",
          text: "first_onboarding_text" },
        { image: "second_onboarding_image.png", title: "second_onboarding_title",
          text: "second_onboarding_text" },
        { image: "third_onboarding_image.png", title: "third_onboarding_title",
          text: "third_onboarding_text" }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppPager {
            id: pager
            objectName: "onboardingPager"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            // Pages are still being inserted until the page is complete.
            onCurrentIndexChanged: if (page.ready) Onboarding.currentPage = currentIndex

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

            LoginPage {}
        }

        RowLayout {
            objectName: "onboardingBar"
            Layout.fillWidth: true
            Layout.margins: AppTheme.fixed.spaceL
            visible: !Qt.inputMethod.visible // qmllint disable type

            AppTextButton {
                objectName: "skipButton"
                visible: pager.currentIndex !== 3
                key: "skip"
                Accessible.name: qsTr("skip")
                onClicked: {
                    Onboarding.finishOnboard()
                    pager.setCurrentIndex(3)
                }
            }
            Item { Layout.fillWidth: true }
            PageDots {
                objectName: "stepIndicator"
                count: 4
                currentIndex: pager.currentIndex
                onChosen: index => pager.setCurrentIndex(index)
            }
            Item { Layout.fillWidth: true }
        }
    }

    Component.onCompleted: {
        pager.setCurrentIndex(Onboarding.currentPage)
        ready = true
    }
}
