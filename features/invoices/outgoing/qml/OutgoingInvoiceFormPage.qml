import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The outgoing invoice in three steps: receiver, header (leaving it forward saves the draft)
// and items; complete checks the invoice by its type and opens the success page.
Rectangle {
    id: page
    objectName: "OutgoingInvoiceFormPage"
    color: AppTheme.surface

    // The home menu pushes the route itself: the form then starts a new invoice here.
    Component.onCompleted: OutgoingInvoices.openNewFormUnlessOpened()

    component StepPage: Flickable {
        id: flick
        default property alias content: column.data
        property FormHelper helper
        contentHeight: column.implicitHeight + 2 * AppTheme.spaceL
        clip: true
        AppForm {
            id: column
            helper: flick.helper
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: flick.width - 2 * x
        }
    }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "outgoing_invoice"
    }
    // Built once the new invoice's lists and defaults are in, so that every field starts on
    // them (the home menu's push comes before they are loaded).
    Loader {
        objectName: "outgoingInvoiceSteps"
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        active: OutgoingInvoices.formReady
        sourceComponent: stepsComponent
    }
    Component {
        id: totalsFooter
        OutgoingInvoiceTotalsPanel {
            objectName: "formTotals"
            width: page.width
            showButtons: false
            showAmountInWords: true
        }
    }
    Component {
        id: stepsComponent
        MultiStepForm {
            id: steps
            checkedSteps: [0, 1]
            // The items step ends on the draft's totals as the backend last gave them.
            footerBuilder: index => index === 2 ? totalsFooter : null
            onComplete: () => OutgoingInvoiceForm.finishForm()

            FormStep {
                form: InvoiceReceiver.receiverForm
                index: 0
                content: Component {
                    StepPage {
                        helper: InvoiceReceiver.receiverForm
                        ReceiverStep {
                            width: parent.width
                            form: InvoiceReceiver.receiverForm
                        }
                    }
                }
            }
            FormStep {
                form: OutgoingInvoices.invoiceForm
                index: 1
                leaveAction: 1
                onLeave: () => new Promise(resolve => OutgoingInvoiceForm.leaveHeaderStep(resolve, page))
                content: Component {
                    StepPage {
                        helper: OutgoingInvoices.invoiceForm
                        InvoiceHeaderStep {
                            width: parent.width
                            form: OutgoingInvoices.invoiceForm
                        }
                    }
                }
            }
            FormStep {
                form: OutgoingInvoiceForm.itemsForm
                index: 2
                onEnter: () => OutgoingInvoiceForm.openItemSheetWhenEmpty()
                content: Component {
                    OutgoingInvoiceItemsStep {}
                }
            }
        }
    }
}
