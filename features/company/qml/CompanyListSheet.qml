import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The companies the user may work for, with a search over long lists. A tap on a company
// closes the sheet and then reports the company's id.
SheetScaffold {
    id: sheet
    objectName: "companyListSheet"
    property var onSelect: null
    property real sheetHeight: AppTheme.companyListHeight
    implicitHeight: sheetHeight

    Column {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            objectName: "companyListTitle"
            width: parent.width
            key: "company_list"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        SearchField {
            id: search
            objectName: "companySearch"
            width: parent.width
            visible: CompanyStore.filteredCompanies.length > 15 || search.text.length > 0
            hintKey: "search"
            onClear: function() {
                search.clearText()
                CompanyStore.refreshCompanies()
            }
            onSearch: text => CompanyStore.searchCompanies(text)
        }
    }
    ListView {
        objectName: "companyRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceM
        anchors.bottom: parent.bottom
        width: sheet.width
        clip: true
        model: CompanyStore.filteredCompanies
        delegate: RecordListCard {
            required property int index
            required property var modelData
            // The company the app works for now is marked, so a switch shows where it starts.
            readonly property bool current: modelData.id === CompanyStore.currentCompanyId
            objectName: "companyRow_" + index
            width: ListView.view.width
            title: modelData.name
            subtitle: current ? qsTr("current_company") : ""
            noOptions: true
            onTap: function() {
                // The sheet goes with its route; keep what the report needs first.
                const select = sheet.onSelect
                const id = modelData.id
                sheet.route.close()
                if (select)
                    select(id)
            }
        }
    }
}
