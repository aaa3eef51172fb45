import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The lines stored on the incoming draft, each a row that opens the item sheet, with its
// delete; and the add button. The form places the totals panel under it.
Item {
    id: step
    objectName: "IncomingInvoiceItemsStep"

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
            objectName: "incomingItemCount"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: countText.implicitWidth + 2 * AppTheme.spaceS
            height: countText.implicitHeight + AppTheme.spaceXs
            radius: AppTheme.radiusS
            color: AppTheme.subtleFill
            Text {
                id: countText
                anchors.centerIn: parent
                text: qsTr("product_and_services_item_count").replace(
                          "@COUNT", IncomingInvoiceItems.itemCount)
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontCaption
            }
        }
    }
    PagedListView {
        objectName: "incomingItemCards"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        bottomMargin: addButton.height + AppTheme.spaceL
        model: IncomingInvoiceItems.itemCards
        onRefresh: () => IncomingInvoices.refreshItems()
        delegate: IncomingInvoiceItemRow {
            required property var modelData
            required property int index
            objectName: "incomingItemCard_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            item: modelData
            onTap: id => IncomingInvoices.editItem(id)
            onDelete: id => IncomingInvoices.askDeleteItem(id)
        }
    }
    EmptyState {
        visible: IncomingInvoiceItems.itemCount === 0
        anchors.centerIn: parent
    }
    // Across the step under the list, not a floating pill.
    AddActionButton {
        id: addButton
        objectName: "addIncomingItem"
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        radius: AppTheme.radiusM
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spaceS
        label: "add"
        onPressed: () => {
            if (addThrottle.running)
                return
            addThrottle.start()
            IncomingInvoices.openItemSheet()
        }
        PreciseTimer { id: addThrottle; interval: 900 }
    }
}
