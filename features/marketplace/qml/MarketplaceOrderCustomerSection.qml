import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Marketplace

// The customer: name, the tax or identity number (a tap copies it), tax office and address.
MarketplaceDetailCard {
    id: section
    required property var order
    objectName: "orderCustomerCard"
    titleKey: "act_form_title"

    MarketplaceDetailLine {
        objectName: "detailFullName"
        labelKey: "full_name"
        value: section.order.fullName || ""
    }
    HorizontalRule {}
    MarketplaceDetailLine {
        objectName: "detailIdentity"
        labelKey: "vkntckn"
        value: section.order.identityNumber || ""
        onTap: () => MarketplaceOrderItemViewModel.copyIdentityNumber()
    }
    HorizontalRule {}
    MarketplaceDetailLine {
        objectName: "detailTaxOffice"
        labelKey: "tax_office"
        value: section.order.taxOffice || "-"
    }
    HorizontalRule {}
    MarketplaceDetailLine {
        objectName: "detailAddress"
        labelKey: "address"
        labelShare: 0.5
        value: section.order.address || "-"
    }
}
