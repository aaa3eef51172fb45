import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// One order as the list opened it: its details, the shipping label and invoice, the customer,
// and the products under a band that stays at the top while they scroll. It changes nothing;
// the shipping number opens the template, the invoice line the invoice, the tax number copies.
Rectangle {
    id: page
    objectName: "MarketplaceOrderDetailPage"
    color: AppTheme.viewerSurface

    readonly property var order: MarketplaceOrderItemViewModel.order
    readonly property var items: MarketplaceOrderItemViewModel.itemRows

    component Card: Rectangle {
        default property alias content: cardColumn.data
        x: AppTheme.spaceL
        width: parent ? parent.width - 2 * x : 0
        height: cardColumn.implicitHeight + 2 * AppTheme.spaceM
        radius: AppTheme.radiusM
        color: AppTheme.surface
        Column {
            id: cardColumn
            x: AppTheme.spaceM
            y: AppTheme.spaceM
            width: parent.width - 2 * x
        }
    }
    component CardTitle: Item {
        id: cardTitle
        property string key
        default property alias trailing: trailingHolder.data
        width: parent ? parent.width : 0
        height: Math.max(titleText.implicitHeight, trailingHolder.childrenRect.height)
                + AppTheme.spaceS
        TranslatedText {
            id: titleText
            anchors.verticalCenter: parent.verticalCenter
            key: cardTitle.key
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.Bold
        }
        Item {
            id: trailingHolder
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    AppTopBar {
        id: topBar
        width: parent.width
    }
    Flickable {
        id: scroll
        objectName: "orderDetailScroll"
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: body.implicitHeight + AppTheme.spaceL
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            width: scroll.width
            spacing: AppTheme.spaceM
            Item { width: 1; height: AppTheme.spaceXs }
            Card {
                objectName: "orderDetailsCard"
                CardTitle {
                    key: "order_details"
                    MarketplaceLogo { name: page.order.logo || "trendyol" }
                }
                MarketplaceDetailLine {
                    objectName: "detailConnection"
                    labelKey: "marketplace"
                    value: page.order.connectionName || ""
                }
                HorizontalRule {}
                MarketplaceDetailLine {
                    objectName: "detailOrderNumber"
                    labelKey: "order_number"
                    value: page.order.orderNumber || ""
                }
                HorizontalRule {}
                MarketplaceDetailLine {
                    objectName: "detailDate"
                    labelKey: "order_date"
                    value: page.order.date || ""
                }
                HorizontalRule {}
                Row {
                    topPadding: AppTheme.spaceS
                    bottomPadding: AppTheme.spaceS
                    spacing: AppTheme.spaceXs
                    MarketplaceStatusChip {
                        objectName: "detailStatus"
                        key: page.order.statusKey || ""
                        tone: page.order.statusTone || "accent"
                    }
                    MarketplaceStatusChip {
                        objectName: "detailInvoiced"
                        key: page.order.isInvoiced ? "order_invoiced" : "order_not_invoiced"
                        tone: page.order.isInvoiced ? "accent" : "badge"
                    }
                }
            }
            Card {
                objectName: "orderInvoiceCard"
                CardTitle {
                    key: "barcode_invoice"
                    Row {
                        spacing: AppTheme.spaceXs
                        TranslatedText {
                            objectName: "detailLabelPrinted"
                            anchors.verticalCenter: parent.verticalCenter
                            key: page.order.labelPrinted ? "barcode_printed" : "barcode_not_printed"
                            font.pixelSize: AppTheme.fontCaption
                        }
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: AppTheme.marketplaceMarkSize
                            height: width
                            radius: width / 2
                            color: page.order.labelPrinted ? AppTheme.accent : AppTheme.badge
                        }
                    }
                }
                MarketplaceDetailLine {
                    objectName: "detailShipping"
                    labelKey: "shipping_template"
                    value: page.order.shippingNumber || ""
                    onTap: () => MarketplaceOrderViewModel.openShippingTemplate(page.order.id)
                }
                HorizontalRule {}
                MarketplaceDetailLine {
                    objectName: "detailInvoice"
                    labelKey: "invoice"
                    value: page.order.isInvoiced
                           ? (page.order.invoiceDocNo || qsTr("order_invoice_is_draft"))
                           : qsTr("order_not_yet_invoiced")
                    onTap: page.order.isInvoiced
                           ? () => MarketplaceOrderViewModel.previewInvoice(page.order.id)
                           : null
                }
            }
            Card {
                objectName: "orderCustomerCard"
                CardTitle { key: "act_form_title" }
                MarketplaceDetailLine {
                    objectName: "detailFullName"
                    labelKey: "full_name"
                    value: page.order.fullName || ""
                }
                HorizontalRule {}
                MarketplaceDetailLine {
                    objectName: "detailIdentity"
                    labelKey: "vkntckn"
                    value: page.order.identityNumber || ""
                    onTap: () => MarketplaceOrderItemViewModel.copyIdentityNumber()
                }
                HorizontalRule {}
                MarketplaceDetailLine {
                    objectName: "detailTaxOffice"
                    labelKey: "tax_office"
                    value: page.order.taxOffice || "-"
                }
                HorizontalRule {}
                MarketplaceDetailLine {
                    objectName: "detailAddress"
                    labelKey: "address"
                    labelShare: 0.5
                    value: page.order.address || "-"
                }
            }
            Item {
                id: bandPlace
                width: parent.width
                height: band.height
            }
            Card {
                objectName: "orderProductsCard"
                Repeater {
                    model: page.items
                    delegate: Column {
                        id: product
                        required property int index
                        required property var modelData
                        objectName: "orderProduct_" + product.index
                        width: parent ? parent.width : 0
                        topPadding: AppTheme.spaceS
                        bottomPadding: AppTheme.spaceS
                        spacing: AppTheme.spaceXxs
                        Item {
                            width: parent.width
                            height: Math.max(productName.implicitHeight, productCode.implicitHeight)
                            Text {
                                id: productName
                                width: parent.width - productCode.width - AppTheme.spaceS
                                text: product.modelData.name
                                elide: Text.ElideRight
                                font.weight: Font.DemiBold
                                color: AppTheme.ink
                            }
                            Text {
                                id: productCode
                                anchors.right: parent.right
                                width: page.width * 0.3
                                horizontalAlignment: Text.AlignRight
                                text: product.modelData.code
                                elide: Text.ElideRight
                                color: AppTheme.secondaryText
                                font.pixelSize: AppTheme.fontCaption
                            }
                        }
                        Text {
                            width: parent.width
                            text: product.modelData.quantityLine
                            maximumLineCount: 2
                            wrapMode: Text.WordWrap
                            color: AppTheme.secondaryText
                            font.pixelSize: AppTheme.fontCaption
                        }
                        Text {
                            width: parent.width
                            text: product.modelData.vatLine
                            maximumLineCount: 2
                            wrapMode: Text.WordWrap
                            color: AppTheme.ink
                            font.pixelSize: AppTheme.fontCaption
                        }
                        Row {
                            width: parent.width
                            spacing: AppTheme.spaceS
                            visible: product.modelData.discountLine.length > 0
                                     || product.modelData.commissionLine.length > 0
                            Text {
                                width: (parent.width - AppTheme.spaceS) / 2
                                visible: product.modelData.discountLine.length > 0
                                text: product.modelData.discountLine
                                maximumLineCount: 2
                                wrapMode: Text.WordWrap
                                color: AppTheme.ink
                                font.pixelSize: AppTheme.fontCaption
                            }
                            Text {
                                width: (parent.width - AppTheme.spaceS) / 2
                                visible: product.modelData.commissionLine.length > 0
                                text: product.modelData.commissionLine
                                maximumLineCount: 2
                                wrapMode: Text.WordWrap
                                color: AppTheme.ink
                                font.pixelSize: AppTheme.fontCaption
                            }
                        }
                        AmountText {
                            amount: product.modelData.total
                            pixelSize: AppTheme.fontLead
                        }
                        HorizontalRule {
                            objectName: "orderProductDivider_" + product.index
                            width: parent.width
                            visible: !product.modelData.last
                        }
                    }
                }
            }
        }
        // The band scrolls up with the page and then stays at the top over the products.
        Rectangle {
            id: band
            objectName: "productsBand"
            y: Math.max(bandPlace.y, scroll.contentY)
            width: scroll.width
            height: bandTitle.implicitHeight + 2 * AppTheme.spaceS
            color: AppTheme.surface
            TranslatedText {
                id: bandTitle
                x: AppTheme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                key: "products"
                font.pixelSize: AppTheme.fontLead
                font.weight: Font.Bold
            }
        }
    }
}
