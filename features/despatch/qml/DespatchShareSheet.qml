import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The document types of an outgoing despatch's share: the chosen form is saved and offered to
// the share sheet, then this sheet closes (the row's sheet stays under it).
OptionsSheet {
    id: sheet
    objectName: "DespatchShareSheet"
    titleKey: "select_document_type"
    property string despatchId
    // menuVariant entries whose action is the output type's wire number.
    property var entries: []
    tiles: sheet.entries.map(entry => ({
        labelKey: entry.labelKey, glyph: entry.glyph,
        onPressed: () => DespatchPages.share(sheet.despatchId, Number(entry.action))
    }))
}
