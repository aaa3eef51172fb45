import QtQuick
import Brantel.Shell
import Brantel.Kit

// The totals of a draft as the backend last gave them, never summed here: the detail rows
// (collapsible, kept per company), the invoice total, its words when asked and, when asked,
// cancel and save. Each form's panel sets what differs: its line editor, the swipe that opens
// the rows, the weights of the figures and the prefix of its object names.
Column {
    id: panel
    // The line editor whose totals show: its `totals` and `toggleDetails()`.
    required property var items
    property var onCancel: null
    property string cancelLabel: "cancel"
    property var onSave: null
    property string saveLabel: "invoice_save_invoice"
    property bool showButtons: true
    property bool showAmountInWords: false
    // Whether a swipe down opens the folded rows (and a swipe up folds them), or the reverse.
    property bool swipeDownOpens: true
    // The cubic curve (x1, y1, x2, y2) the body's height follows when rows come or go; none:
    // a fast start and a slow end.
    property var heightCurve: []
    property int rowAmountWeight: Font.Normal
    property int totalLabelWeight: Font.DemiBold
    property int totalAmountWeight: Font.DemiBold
    // Put before the object names of the parts ("" keeps them as they are).
    property string namePrefix: ""

    readonly property var totals: items.totals
    readonly property var rows: totals.rows || []
    readonly property bool collapsed: totals.collapsed === true
    spacing: AppTheme.spaceXs

    function capitalized(text) { return text.charAt(0).toUpperCase() + text.slice(1) }
    function named(name) { return namePrefix.length > 0 ? namePrefix + capitalized(name) : name }
    readonly property string ownName: namePrefix.length > 0 ? namePrefix : "invoice"

    function cancel() {
        Modals.confirm({ titleKey: "are_you_sure", contentKey: "are_you_sure_message",
                         callback: confirmed => {
                             if (!confirmed)
                                 return
                             if (panel.onCancel)
                                 panel.onCancel()
                             else
                                 Navigator.pushNamedAndRemoveAll("/home")
                         } })
    }

    HorizontalRule {
        visible: !panel.showButtons
        width: panel.width
    }
    Item {
        width: panel.width
        height: detail.height + totalRow.height
        clip: true
        Behavior on height {
            NumberAnimation {
                duration: 1000
                easing.type: panel.heightCurve.length === 4 ? Easing.BezierSpline : Easing.OutCubic
                easing.bezierCurve: panel.heightCurve.length === 4
                                    ? panel.heightCurve.concat([1, 1]) : []
            }
        }

        // A swipe is judged by the way the pointer was moving when it let go, not by how far
        // it went: a pointer that came to rest first has no speed and changes nothing.
        MouseArea {
            objectName: panel.named("totalsSwipe")
            anchors.fill: parent
            readonly property int restMs: 100
            property real lastY: 0
            property real lastStep: 0
            property double lastMove: 0
            onPressed: mouse => {
                lastY = mouse.y
                lastStep = 0
                lastMove = Date.now()
            }
            onPositionChanged: mouse => {
                if (mouse.y === lastY)
                    return
                lastStep = mouse.y - lastY
                lastY = mouse.y
                lastMove = Date.now()
            }
            onReleased: mouse => {
                const step = mouse.y !== lastY ? mouse.y - lastY : lastStep
                const speed = mouse.y === lastY && Date.now() - lastMove > restMs ? 0 : step
                const down = speed > 0
                const up = speed < 0
                const opens = panel.swipeDownOpens ? down : up
                const folds = panel.swipeDownOpens ? up : down
                if ((opens && panel.collapsed) || (folds && !panel.collapsed))
                    panel.items.toggleDetails()
            }
        }
        Column {
            id: detail
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            height: panel.collapsed ? toggle.height : implicitHeight
            clip: true
            AppIconButton {
                id: toggle
                objectName: "toggle" + panel.capitalized(panel.ownName) + "Details"
                anchors.horizontalCenter: parent.horizontalCenter
                glyph: panel.collapsed ? Icons.glyph("expand_less") : Icons.glyph("expand_more")
                iconSize: AppTheme.iconM
                onClicked: panel.items.toggleDetails()
            }
            Repeater {
                model: panel.rows.slice(0, Math.max(0, panel.rows.length - 1))
                Item {
                    id: totalsRow
                    required property var modelData
                    objectName: panel.named("totalsRow_") + modelData.key
                    width: detail.width
                    height: AppTheme.invoiceSubtotalLineHeight
                    TranslatedText {
                        anchors.verticalCenter: parent.verticalCenter
                        key: totalsRow.modelData.key
                        color: AppTheme.secondaryText
                        font.pixelSize: AppTheme.fontCaption
                    }
                    Text {
                        objectName: panel.named("totalsAmount")
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        text: totalsRow.modelData.text
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.fontCaption
                        font.weight: panel.rowAmountWeight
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
            height: AppTheme.invoiceTotalLineHeight
            readonly property var last: panel.rows.length > 0 ? panel.rows[panel.rows.length - 1]
                                                               : ({ key: "invoice_total_cost",
                                                                    text: "0,00" })
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: totalRow.last.key
                font.weight: panel.totalLabelWeight
            }
            Text {
                objectName: panel.ownName + "TotalAmount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: totalRow.last.text
                color: AppTheme.ink
                font.weight: panel.totalAmountWeight
            }
        }
    }
    Text {
        objectName: "invoiceTotalInWords"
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
            objectName: panel.named("totalsCancel")
            key: panel.cancelLabel
            variant: AppButton.Outlined
            onClicked: panel.cancel()
        }
        AppButton {
            objectName: panel.named("totalsSave")
            key: panel.saveLabel
            onClicked: if (panel.onSave) panel.onSave()
        }
    }
}
