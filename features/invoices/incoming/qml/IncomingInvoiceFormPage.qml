import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The incoming invoice in three steps: the seller, the header (leaving it forward stores the
// draft) and the lines; finishing ends on the success page with the draft kept. Back on the
// first step asks, then closes the form.
Rectangle {
    id: page
    objectName: "IncomingInvoiceFormPage"
    color: AppTheme.surface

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

    // Back on the first step asks, then returns to the page the form was opened from (home
    // when there is none).
    function leave() {
        Modals.areYouSure(function() {
            if (Navigator.canPop())
                Navigator.pop()
            else
                Navigator.pushNamedAndRemoveAll("/home")
        })
    }
    // Set after the steps' own guard, so that this one wins on the first step.
    Timer {
        running: true
        interval: 0
        onTriggered: Modals.guardBack(page, function() {
            if (steps.currentIndex > 0)
                steps.back()
            else
                page.leave()
        })
    }
    Component.onDestruction: Modals.clearBackGuard(page)

    AppTopBar {
        id: topBar
        width: parent.width
        title: "incoming_invoice"
    }
    Component {
        id: totalsFooter
        IncomingInvoiceTotalsPanel {
            objectName: "incomingFormTotals"
            width: page.width
            showButtons: false
        }
    }
    MultiStepForm {
        id: steps
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        checkedSteps: [0, 1]
        enabled: IncomingInvoices.formReady
        footerBuilder: index => index === 2 ? totalsFooter : null
        onComplete: () => IncomingInvoices.finishForm()

        FormStep {
            form: IncomingInvoices.buyerFormModel
            index: 0
            content: Component {
                StepPage {
                    helper: IncomingInvoices.buyerFormModel
                    IncomingInvoicePartyStep { width: parent.width }
                }
            }
        }
        FormStep {
            form: IncomingInvoices.invoiceFormModel
            index: 1
            leaveAction: 1
            onLeave: () => new Promise(resolve => IncomingInvoices.leaveHeaderStep(resolve, page))
            content: Component {
                StepPage {
                    helper: IncomingInvoices.invoiceFormModel
                    IncomingInvoiceHeaderStep { width: parent.width }
                }
            }
        }
        FormStep {
            form: IncomingInvoiceItems.productAndServicesFormModel
            index: 2
            onEnter: () => IncomingInvoices.openItemSheetWhenEmpty()
            content: Component {
                IncomingInvoiceItemsStep {}
            }
        }
    }
}
