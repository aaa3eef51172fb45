import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The action sheet of one invoice: its card in the header form, then the entries its state
// allows, each tap passing the tiles' shared throttle.
OptionsSheet {
    id: actionSheet
    objectName: "InvoiceActionSheet"
    // The InvoiceActionSheetModel of this opening.
    property var model: null
    header: Component {
        InvoiceCard {
            card: actionSheet.model ? actionSheet.model.card : ({})
            headerForm: true
        }
    }
    tiles: actionSheet.model
           ? actionSheet.model.tiles.map((tile, index) => ({
                 labelKey: tile.labelKey,
                 glyph: tile.glyph,
                 onPressed: () => actionSheet.model.trigger(index)
             }))
           : []
}
