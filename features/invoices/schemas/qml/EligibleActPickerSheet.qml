import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Acts
import Brantel.Invoices

// The receivers an invoice from a schema may have: searched on the shared text, paged as the
// list reaches its end; a row closes the sheet and becomes the receiver; add opens the new
// receiver form.
SheetScaffold {
    id: sheet
    objectName: "EligibleActPickerSheet"
    windowShare: 0.8

    Column {
        id: top
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "select_acts"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        SearchField {
            objectName: "eligibleActSearch"
            width: parent.width
            hideSearchButton: true
            text: InvoiceFromSchema.searchText
            onSearch: text => InvoiceFromSchema.search(text)
            onClear: () => InvoiceFromSchema.search("")
            onAdd: text => InvoiceFromSchema.startCreateForm(text)
        }
    }
    ListView {
        objectName: "eligibleActRows"
        anchors.top: top.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: InvoiceFromSchema.eligibleActModel
        onAtYEndChanged: if (atYEnd && count > 0 && contentHeight > height) InvoiceFromSchema.loadMoreActs()
        delegate: ActSearchTile {
            required property int index
            objectName: "eligibleAct_" + index
            width: ListView.view.width
            onTap: () => InvoiceFromSchema.pickEligibleAct(index)
        }
    }
}
