import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// A despatch row's sheet: its card on top, then only the entries its status, scenario, receipt
// advice and invoices allow.
OptionsSheet {
    id: sheet
    objectName: "DespatchActionSheet"
    property bool outgoing: true
    property var card: ({})
    // menuVariant entries: { action, labelKey, glyph, enabled }; an entry not allowed is left out.
    property var entries: []

    header: Component {
        Item {
            width: sheet.width
            implicitHeight: loader.implicitHeight
            Loader {
                id: loader
                x: AppTheme.spaceL
                width: parent.width - 2 * x
                sourceComponent: sheet.outgoing ? outgoingCard : incomingCard
            }
            Component {
                id: outgoingCard
                OutgoingDespatchListItem { despatch: sheet.card; headerForm: true }
            }
            Component {
                id: incomingCard
                IncomingDespatchListItem { despatch: sheet.card; headerForm: true }
            }
        }
    }
    tiles: sheet.entries.map(entry => ({
        labelKey: entry.labelKey, glyph: entry.glyph, visible: entry.enabled,
        onPressed: () => DespatchPages.runEntry(sheet.outgoing, entry.action, sheet.card.id)
    }))
}
