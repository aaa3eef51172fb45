import QtQuick
import Brantel.Shell
import Brantel.Kit

// A receipt list's filters: the act's tax number and the processed-only switch are written at
// once; "apply" takes the two dates as a chosen range and reloads. The text fields start empty.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "ReceiptFilterSheet"
    required property var list
    property string titleKey
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    FormHelper { id: form; name: "receipt_filter" }

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            key: sheet.titleKey
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.DemiBold
        }
        AppForm {
            helper: form
            width: parent.width
            AppTextField {
                objectName: "receiptFilterVkn"
                width: parent.width
                labelKey: "vkntckn"
                onChanged: value => sheet.list.setFilterVknTckn(value)
            }
        }
        TranslatedText {
            width: parent.width
            key: "filter_info_act_vkntckn"
            wrapMode: Text.WordWrap
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        DateRangeFields {
            id: dates
            objectName: "receiptFilterDates"
            width: parent.width
        }
        TranslatedText {
            width: parent.width
            key: "filter_info_text_1"
            wrapMode: Text.WordWrap
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        LabeledSwitchTile {
            objectName: "receiptFilterProcessed"
            width: parent.width
            labelKey: "filter_is_proccessed"
            value: sheet.list.processedOnly
            onChanged: value => sheet.list.setFilterProcessedOnly(value)
        }
        FieldRow {
            spacing: AppTheme.spaceM
            AppButton {
                objectName: "receiptFilterCancel"
                variant: AppButton.Outlined
                key: "cancel"
                onClicked: Modals.closeTop()
            }
            AppButton {
                id: mainButton
                objectName: "receiptFilterApply"
                key: "apply"
                onClicked: sheet.list.applyFilter(dates.startText, dates.endText)
            }
        }
    }
}
