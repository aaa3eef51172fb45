import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The totals of the draft as the backend last gave them, never summed here: the detail rows
// (opened and closed by the arrow or a swipe, kept per company), the despatch total, its words
// and, when asked, cancel and save.
Column {
    id: panel
    objectName: "OutgoingDespatchTotalsPanel"
    property var onCancel: null
    property string cancelLabel: "cancel"
    property var onSave: null
    property string saveLabel: "save"
    property bool showButtons: true
    property bool showAmountInWords: false

    readonly property var totals: DespatchPages.totals
    readonly property var rows: totals.rows || []
    readonly property bool open: totals.open === true
    spacing: AppTheme.spaceXs

    HorizontalRule {
        visible: !panel.showButtons
        width: panel.width
    }
    Item {
        id: body
        width: panel.width
        height: detail.height + totalRow.height
        clip: true
        Behavior on height { NumberAnimation { duration: 1000; easing.type: Easing.OutCubic } }

        MouseArea {
            anchors.fill: parent
            property real startY: 0
            onPressed: mouse => startY = mouse.y
            onReleased: mouse => {
                const moved = mouse.y - startY
                if (moved > AppTheme.swipeThreshold && panel.open)
                    DespatchPages.toggleDetails()
                else if (moved < -AppTheme.swipeThreshold && !panel.open)
                    DespatchPages.toggleDetails()
            }
        }
        Column {
            id: detail
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            height: panel.open ? implicitHeight : toggle.height
            clip: true
            AppIconButton {
                id: toggle
                objectName: "toggleDespatchDetails"
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: panel.open ? Icons.glyph("expand_more") : Icons.glyph("expand_less")
                iconSize: AppTheme.iconM
                onClicked: DespatchPages.toggleDetails()
            }
            Repeater {
                model: panel.rows.slice(0, Math.max(0, panel.rows.length - 1))
                Item {
                    id: totalsRow
                    required property var modelData
                    objectName: "despatchTotalsRow_" + modelData.key
                    width: detail.width
                    height: AppTheme.compactRowHeight / 2
                    TranslatedText {
                        anchors.verticalCenter: parent.verticalCenter
                        key: totalsRow.modelData.key
                        color: AppTheme.secondaryText
                        font.pixelSize: AppTheme.fontCaption
                    }
                    Text {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: totalsRow.modelData.text
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.fontCaption
                    }
                }
            }
            HorizontalRule { width: detail.width }
        }
        Item {
            id: totalRow
            anchors.top: detail.bottom
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            height: AppTheme.compactControlHeight
            readonly property var last: panel.rows.length > 0 ? panel.rows[panel.rows.length - 1]
                                                               : ({ key: "invoice_total_cost",
                                                                    text: "0,00" })
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: totalRow.last.key
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "despatchTotalAmount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: totalRow.last.text
                color: AppTheme.ink
                font.weight: Font.DemiBold
            }
        }
    }
    Text {
        objectName: "despatchTotalInWords"
        visible: panel.showAmountInWords
        x: AppTheme.spaceL
        width: panel.width - 2 * x
        horizontalAlignment: Text.AlignRight
        wrapMode: Text.Wrap
        text: panel.totals.amountInWords || ""
        color: AppTheme.secondaryText
        font.pixelSize: AppTheme.fontCaption
    }
    FieldRow {
        visible: panel.showButtons
        x: AppTheme.spaceL
        width: panel.width - 2 * x
        AppButton {
            objectName: "totalsCancel"
            key: panel.cancelLabel
            variant: AppButton.Outlined
            onClicked: if (panel.onCancel) panel.onCancel()
        }
        AppButton {
            objectName: "totalsSave"
            key: panel.saveLabel
            onClicked: if (panel.onSave) panel.onSave()
        }
    }
}
