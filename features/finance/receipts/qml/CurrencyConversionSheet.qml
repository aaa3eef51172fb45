import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// What a receipt does to each balance it touches, before it is saved: the act, the invoice,
// the cash or bank account, each in its own currency. Apply runs the form's saving step.
SheetScaffold {
    id: sheet
    acceptAction: () => mainButton.press()
    objectName: "currencyConversionSheet"
    implicitHeight: Math.min(column.implicitHeight, sheet.windowHeight * 0.9)
    cancelAction: () => sheet.route.close()

    // { actName, actBalance, rows: [{ type, infoText, text, boldWords, rateText,
    // overpaymentText }] } as the preview computed it.
    property var content: ({ rows: [] })

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight
        clip: true
        Column {
            id: column
            x: AppTheme.spaceL
            width: sheet.width - 2 * x
            topPadding: AppTheme.spaceL
            bottomPadding: AppTheme.spaceL
            spacing: AppTheme.spaceM

            TranslatedText {
                width: parent.width
                key: "currency_convertion_title"
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            Column {
                objectName: "conversionAct"
                visible: !!sheet.content.actName
                width: parent.width
                Text {
                    width: parent.width
                    text: sheet.content.actName || ""
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.weight: Font.DemiBold
                }
                Text {
                    width: parent.width
                    text: sheet.content.actBalance || ""
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.fontCaption
                }
            }
            TranslatedText {
                width: parent.width
                key: "currency_convertion_info"
                wrapMode: Text.Wrap
                color: AppTheme.secondaryText
            }
            Repeater {
                model: sheet.content.rows || []
                delegate: Column {
                    id: block
                    required property int index
                    required property var modelData
                    objectName: "conversionRow_" + index
                    width: column.width
                    spacing: AppTheme.spaceXxs
                    Text {
                        width: parent.width
                        text: block.modelData.infoText
                        wrapMode: Text.Wrap
                        color: AppTheme.ink
                        font.weight: Font.DemiBold
                    }
                    WordStyledText {
                        objectName: "conversionText_" + block.index
                        width: parent.width
                        words: block.modelData.text
                        isBold: word => block.modelData.boldWords.indexOf(word) >= 0
                    }
                    Text {
                        objectName: "conversionRate_" + block.index
                        visible: block.modelData.rateText !== ""
                        width: parent.width
                        text: block.modelData.rateText
                        color: AppTheme.secondaryText
                        font.pixelSize: AppTheme.fontCaption
                    }
                    Row {
                        objectName: "conversionOverpaid_" + block.index
                        visible: block.modelData.overpaymentText !== ""
                        width: parent.width
                        spacing: AppTheme.spaceS
                        Text {
                            id: overpaidIcon
                            text: Icons.text("info")
                            font.family: Icons.family
                            font.pixelSize: AppTheme.iconM
                            color: AppTheme.badge
                        }
                        Text {
                            width: parent.width - overpaidIcon.width - AppTheme.spaceS
                            text: block.modelData.overpaymentText
                            wrapMode: Text.Wrap
                            color: AppTheme.badge
                        }
                    }
                    HorizontalRule { width: parent.width }
                }
            }
            FieldRow {
                width: parent.width
                AppButton {
                    objectName: "conversionCancel"
                    variant: AppButton.Outlined
                    key: "cancel"
                    onClicked: sheet.route.close()
                }
                AppButton {
                    id: mainButton
                    objectName: "conversionApply"
                    key: "apply"
                    onClicked: ExchangeCurrency.apply()
                }
            }
        }
    }
}
