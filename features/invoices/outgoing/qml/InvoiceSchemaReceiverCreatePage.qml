import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// A new receiver while an invoice is made from a schema: save creates the act with its
// addresses and goes back to the receiver picker, which then finds it by its tax number.
Rectangle {
    id: page
    objectName: "InvoiceSchemaReceiverCreatePage"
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
