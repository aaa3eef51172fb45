import QtQuick
import Brantel.Shell
import Brantel.Kit

// The frame of the sheets that make a record on the spot over another page: the title,
// the fields (checked only when "apply" is pressed), "cancel" and "apply". Apply runs `onApply`
// once every field is valid; else it says fields are missing.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    property string titleKey
    property alias formName: helper.name
    property var onApply: null
    property string applyKey: "apply"
    default property alias fields: form.data
    implicitHeight: Math.min(column.implicitHeight, sheet.windowHeight * 0.9)

    function apply() {
        if (!helper.validate()) {
            Messages.showErrorText(qsTr("required_fields_error"))
            return
        }
        sheet.onApply()
    }

    FormHelper { id: helper }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        Column {
            id: column
            x: AppTheme.spaceL
            width: sheet.width - 2 * x
            topPadding: AppTheme.spaceL
            bottomPadding: AppTheme.spaceL
            spacing: AppTheme.spaceM
            TranslatedText {
                visible: sheet.titleKey !== ""
                width: parent.width
                key: sheet.titleKey
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            AppForm {
                id: form
                helper: helper
                width: parent.width
                mainAction: () => sheet.apply()
            }
            FieldRow {
                width: parent.width
                AppButton {
                    objectName: "quickSheetCancel"
                    key: "cancel"
                    variant: AppButton.Outlined
                    onClicked: Modals.backStep()
                }
                AppButton {
                    id: mainButton
                    objectName: "quickSheetApply"
                    key: sheet.applyKey
                    onClicked: sheet.apply()
                }
            }
        }
    }
}
