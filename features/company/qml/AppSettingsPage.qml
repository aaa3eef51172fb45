import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The current company's display switches and the defaults new invoices start from.
Rectangle {
    id: page
    objectName: "AppSettingsPage"
    color: AppTheme.surface

    component SectionTitle: TranslatedText {
        x: AppTheme.spaceL
        width: page.width - 2 * x
        topPadding: AppTheme.spaceL
        bottomPadding: AppTheme.spaceS
        color: AppTheme.secondaryText
        font.weight: Font.DemiBold
    }

    component SwitchTile: Rectangle {
        id: tile
        property string titleKey
        property string descriptionKey
        property bool checked: false
        signal toggled()
        width: page.width
        implicitHeight: texts.implicitHeight + 2 * AppTheme.spaceM
        color: AppTheme.surface
        Column {
            id: texts
            x: AppTheme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            width: tile.width - 2 * x - toggle.width - AppTheme.spaceM
            spacing: AppTheme.spaceXxs
            TranslatedText {
                width: parent.width
                key: tile.titleKey
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
            }
            TranslatedText {
                width: parent.width
                key: tile.descriptionKey
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
                wrapMode: Text.Wrap
            }
        }
        ScaledSwitch {
            id: toggle
            objectName: tile.objectName + "Switch"
            anchors.right: parent.right
            anchors.rightMargin: AppTheme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            value: tile.checked
            // The switch shows what the store holds, not the tap: a refused change stays off.
            onChanged: {
                tile.toggled()
                toggle.checked = Qt.binding(() => toggle.value === true)
            }
        }
    }

    component PickerRow: Rectangle {
        id: row
        property string titleKey
        property string value
        // A value that is a translation key shows translated.
        property bool valueIsKey: false
        width: page.width
        implicitHeight: AppTheme.tileRowHeight
        color: AppTheme.surface
        TranslatedText {
            anchors.left: parent.left
            anchors.leftMargin: AppTheme.spaceL
            anchors.right: valueText.left
            anchors.rightMargin: AppTheme.spaceM
            anchors.verticalCenter: parent.verticalCenter
            key: row.titleKey
            elide: Text.ElideRight
        }
        Text {
            id: valueText
            objectName: row.titleKey + "_value"
            anchors.right: parent.right
            anchors.rightMargin: AppTheme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, row.width * 0.55)
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideRight
            text: row.valueIsKey && row.value.length > 0 ? qsTr(row.value) : row.value
            color: AppTheme.ink
            font.pixelSize: AppTheme.fontBody
            font.weight: Font.DemiBold
        }
        TapArea {
            objectName: row.titleKey + "_row"
            anchors.fill: parent
            onTapped: {
                const picker = AppSettingsPageModel.pickerOf(row.titleKey)
                const shown = texts => picker.labelsAreKeys ? texts.map(text => qsTr(text)) : texts
                const labels = shown(picker.labels)
                const searchLabels = shown(picker.searchLabels)
                const indices = labels.map((label, index) => index)
                Pickers.showSearchableListPicker(indices, labels,
                                                 index => AppSettingsPageModel.choose(row.titleKey, index),
                                                 index => searchLabels[index], {
                                                     titleKey: row.titleKey,
                                                     initialIndex: picker.index
                                                 })
            }
        }
    }

    AppTopBar {
        id: topBar
        width: page.width
        title: "settings"
    }
    Flickable {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: page.width
        contentHeight: column.implicitHeight + AppTheme.spaceXl
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            width: page.width
            SectionTitle { key: "default" }
            SwitchTile {
                objectName: "showCancelledInvoices"
                titleKey: "show_cancelled_invoices"
                descriptionKey: "show_cancelled_invoices_desc"
                checked: AppSettingsPageModel.showCancelledInvoices
                onToggled: AppSettingsPageModel.toggleShowCancelledInvoices()
            }
            SwitchTile {
                objectName: "useCompanyNameOnInvoice"
                titleKey: "use_company_name_on_invoice"
                descriptionKey: "use_company_name_on_invoice_desc"
                checked: AppSettingsPageModel.useCompanyNameOnInvoice
                onToggled: AppSettingsPageModel.toggleUseCompanyNameOnInvoice()
            }
            SectionTitle { key: "default_invoice_settings" }
            PickerRow { titleKey: "vat_percent"; value: AppSettingsPageModel.vatText }
            PickerRow {
                titleKey: "invoice_type"
                value: AppSettingsPageModel.invoiceTypeText
                valueIsKey: true
            }
            PickerRow {
                titleKey: "product_and_services_tevkifat"
                value: AppSettingsPageModel.tevkifatText
            }
            PickerRow {
                titleKey: "product_and_services_istisna"
                value: AppSettingsPageModel.istisnaText
            }
            PickerRow {
                titleKey: "product_and_services_ozel_matrah"
                value: AppSettingsPageModel.ozelMatrahText
            }
        }
    }
}
