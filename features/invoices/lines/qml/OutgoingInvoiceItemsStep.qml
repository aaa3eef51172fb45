import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The items step of the outgoing invoice form: the lines stored on the draft, each a card that
// opens the item sheet, and the add button. The form places the totals panel under it.
Item {
    id: step
    objectName: "OutgoingInvoiceItemsStep"

    Item {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceM
        width: parent.width - 2 * x
        height: AppTheme.itemsHeaderHeight
        TranslatedText {
            anchors.verticalCenter: parent.verticalCenter
            key: "invoice_details"
            font.weight: Font.DemiBold
        }
        Rectangle {
            objectName: "invoiceItemCount"
            visible: InvoiceItems.itemCount > 0 && !InvoiceItems.linesUnread
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: countText.implicitWidth + 2 * AppTheme.spaceS
            height: countText.implicitHeight + AppTheme.spaceXs
            radius: AppTheme.radiusS
            color: AppTheme.subtleFill
            Text {
                id: countText
                anchors.centerIn: parent
                text: qsTr("product_and_services_item_count").replace("@COUNT",
                                                                       InvoiceItems.itemCount)
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontCaption
            }
        }
    }
    PagedListView {
        objectName: "invoiceItemCards"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        bottomMargin: addButton.height + AppTheme.spaceL
        // Lines whose last read failed are not the draft's: none is shown, and the empty state
        // says they could not be read.
        model: InvoiceItems.linesUnread ? [] : InvoiceItems.itemCards
        emptyMessage: InvoiceItems.linesUnread ? "invoice_items_unread" : "no_data_found"
        onRefresh: () => InvoiceItems.reload()
        delegate: OutgoingInvoiceItemCard {
            required property var modelData
            required property int index
            objectName: "invoiceItemCard_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            card: modelData
        }
    }
    AddActionButton {
        id: addButton
        objectName: "addInvoiceItem"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spaceS
        label: "add"
        // Its own throttle: a second tap within 900 ms is dropped.
        onPressed: () => {
            if (addThrottle.running)
                return
            addThrottle.start()
            InvoiceItems.openOutgoingInvoiceItemSheet()
        }
        PreciseTimer { id: addThrottle; interval: 900 }
    }
}
