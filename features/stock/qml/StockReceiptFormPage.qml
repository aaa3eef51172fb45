import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// A new or edited receipt in two steps: the header, saved as a draft before the items step
// opens, and the items. "complete" opens the summary, from which the receipt is processed.
Rectangle {
    id: page
    objectName: "StockReceiptFormPage"
    color: AppTheme.surface

    FormHelper { id: headerForm; name: "stock_receipt_informations" }
    FormHelper { id: itemsForm; name: "stock_receipt_item_informations" }

    function cancel() {
        Modals.areYouSure(function() { Navigator.pop() })
    }
    // Back on the first step asks, then closes only this page. Set after the steps' own guard,
    // so that this one wins.
    Timer {
        running: true
        interval: 0
        onTriggered: Modals.guardBack(page, function() {
            if (steps.currentIndex > 0)
                steps.back()
            else
                page.cancel()
        })
    }
    Component.onDestruction: Modals.clearBackGuard(page)

    AppTopBar {
        id: topBar
        width: parent.width
        title: "stock_receipts"
    }
    MultiStepForm {
        id: steps
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        checkedSteps: [0]
        onComplete: () => StockReceipts.complete()

        FormStep {
            form: headerForm
            index: 0
            leaveAction: 1
            onLeave: () => new Promise(resolve => StockReceipts.submitHeader(resolve, page))
            content: Component {
                Flickable {
                    contentHeight: headerColumn.implicitHeight + 2 * AppTheme.spaceL
                    clip: true
                    AppForm {
                        id: headerColumn
                        helper: headerForm
                        x: AppTheme.spaceL
                        y: AppTheme.spaceL
                        width: parent.width - 2 * x
                        StockReceiptHeaderStep {
                            width: parent.width
                        }
                    }
                }
            }
        }
        FormStep {
            form: itemsForm
            index: 1
            content: Component {
                StockReceiptItemsStep {}
            }
        }
    }
}
