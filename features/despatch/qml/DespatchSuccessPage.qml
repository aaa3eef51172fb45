import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The end of a despatch form: the result, then the list of the saved despatch's direction as
// the only page, with the despatch's sheet over it when asked. Back leads to that list without
// reading it again.
Rectangle {
    id: page
    objectName: "DespatchSuccessPage"
    color: AppTheme.surface

    Component.onCompleted: Modals.guardBack(page, function() { DespatchPages.leaveSuccess(false, false) })
    Component.onDestruction: Modals.clearBackGuard(page)

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * AppTheme.spaceL
        spacing: AppTheme.spaceM
        Text {
            objectName: "despatchSuccessIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            text: Icons.text("check_circle")
            font.family: Icons.family
            font.pixelSize: AppTheme.fontHero
            color: AppTheme.accent
        }
        TranslatedText {
            objectName: "despatchSuccessTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            key: "congratulations"
            font.pixelSize: AppTheme.fontLarge
            font.weight: Font.Bold
        }
        TranslatedText {
            objectName: "despatchSuccessText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            key: "despatch_success"
        }
        Item { width: 1; height: AppTheme.spaceS }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "despatchSuccessActions"
                key: "actions"
                onClicked: DespatchPages.leaveSuccess(true)
            }
            AppButton {
                objectName: "despatchSuccessReturn"
                key: "return_homepage"
                variant: AppButton.AccentOutlined
                onClicked: DespatchPages.leaveSuccess(false)
            }
        }
    }
}
