import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// The ordered products on one white panel, rebuilt whenever the list changes; every product
// but those equal to the last one has a divider under it. An empty list leaves the panel empty.
MarketplaceDetailCard {
    id: list
    property var items: []
    objectName: "orderProductsCard"

    Repeater {
        model: list.items
        delegate: Column {
            id: product
            required property int index
            required property var modelData
            width: parent ? parent.width : 0
            MarketplaceOrderItemRow {
                objectName: "orderProduct_" + product.index
                item: product.modelData
            }
            HorizontalRule {
                objectName: "orderProductDivider_" + product.index
                width: parent.width
                visible: !product.modelData.last
            }
        }
    }
}
