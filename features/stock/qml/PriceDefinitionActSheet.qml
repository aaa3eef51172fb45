import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// Picks acts for a price definition: a search over the company's acts, a new act on the fly,
// several acts selected at once; acts already chosen are shaded and cannot be picked.
SheetScaffold {
    id: sheet
    acceptAction: () => addButton.press()
    objectName: "PriceDefinitionActSheet"
    windowShare: 0.8

    Column {
        id: head
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceS
        TranslatedText {
            width: parent.width
            key: "select_acts"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Text {
            objectName: "actPickerCount"
            width: parent.width
            text: PriceDefinitions.pickerSelectedCount + "/"
                  + qsTr("piece").replace("@PIECE", PriceDefinitions.pickerTotal)
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        SearchField {
            objectName: "actPickerSearch"
            width: parent.width
            hintKey: "search"
            hideSearchButton: true
            text: PriceDefinitions.pickerSearchText
            onSearch: text => PriceDefinitions.pickerSearch(text)
            onClear: () => PriceDefinitions.pickerClear()
            onAdd: () => PriceDefinitions.pickerAddAct()
        }
    }
    PagedListView {
        objectName: "actPickerRows"
        anchors.top: head.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: addButton.visible ? addButton.top : parent.bottom
        anchors.bottomMargin: AppTheme.spaceS
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        spacing: AppTheme.spaceS
        model: PriceDefinitions.pickerRows
        onLoadMore: PriceDefinitions.pickerLoadMore()
        delegate: PriceDefinitionActRow {
            required property int index
            objectName: "actPickerRow_" + index
            width: ListView.view.width
            selected: row.selected
            alreadyChosen: row.alreadyChosen
            onTap: () => PriceDefinitions.togglePickedAct(row.id)
        }
    }
    AppButton {
        id: addButton
        objectName: "actPickerAdd"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spaceL
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        visible: PriceDefinitions.pickerSelectedCount > 0
        key: "add"
        fontWeight: Font.Bold
        onClicked: PriceDefinitions.confirmPickedActs()
    }
}
