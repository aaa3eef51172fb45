import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The quick receiver form above the invoice form: save creates the act with its addresses and
// takes it as the invoice's receiver.
Rectangle {
    id: page
    objectName: "OutgoingReceiverFormPage"
    color: AppTheme.surface

    AppTopBar {
        id: topBar
        width: parent.width
        title: "quick_act_form_app_bar_title"
    }
    RequiredFieldsForm {
        id: frame
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        // The save checks a number not checked yet, then the fields' required rules.
        onSave: QuickReceiver.save()
        AppForm {
            helper: QuickReceiver.fields
            mainAction: frame.mainAction
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: frame.width - 2 * x
            QuickReceiverForm {
                width: parent.width
            }
        }
    }
}
