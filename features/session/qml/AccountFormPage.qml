import QtQuick
import QtQuick.Layouts
import Brantel.Shell
import Brantel.Kit

// A page of one form under a top bar with its back button; the save button runs the save
// only when the form is valid, else the form's messages show with the missing-fields note.
Rectangle {
    id: frame
    property string titleKey
    property FormHelper helper
    property var onSave: null
    default property alias content: form.data
    color: AppTheme.surface

    function save() {
        if (!helper.validate()) {
            Messages.showInfoText(qsTr("required_fields_error"))
            return
        }
        helper.save()
        if (onSave)
            onSave()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: AppTheme.spaceS
            AppIconButton {
                objectName: "topBarBack"
                glyph: 0xE5C4
                unthrottled: true
                onClicked: Modals.backStep()
            }
            TranslatedText {
                objectName: "topBarTitle"
                Layout.fillWidth: true
                key: frame.titleKey
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
        }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: form.implicitHeight + AppTheme.s(32)
            clip: true
            AppForm {
                id: form
                helper: frame.helper
                x: AppTheme.s(16)
                y: AppTheme.s(16)
                width: parent.width - 2 * x
            }
        }
        AppButton {
            objectName: "formSaveButton"
            Layout.fillWidth: true
            Layout.margins: AppTheme.spaceL
            key: "save"
            throttle: "saveBar"
            onClicked: frame.save()
        }
    }
}
