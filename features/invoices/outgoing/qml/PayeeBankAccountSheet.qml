import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The company's bank accounts with an IBAN; a row closes the sheet, then hands its account on.
SheetScaffold {
    id: sheet
    objectName: "PayeeBankAccountSheet"
    windowShare: 0.8

    Column {
        id: top
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "select_bank_accounts"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        SearchField {
            objectName: "payeeBankSearch"
            width: parent.width
            text: PayeeBankAccounts.searchText
            onSearch: text => PayeeBankAccounts.search(text)
            onClear: () => PayeeBankAccounts.search("")
            onAdd: PayeeBankAccounts.canAdd ? () => PayeeBankAccounts.addAccount() : null
        }
    }
    // Pulled down it lists every account again; an empty list says so.
    PagedListView {
        objectName: "payeeBankRows"
        anchors.top: top.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        onRefresh: () => PayeeBankAccounts.refresh()
        model: PayeeBankAccounts.rows
        delegate: PressScaleButton {
            id: row
            required property int index
            required property var modelData
            objectName: "payeeBankRow_" + index
            width: ListView.view.width
            implicitHeight: texts.implicitHeight + 2 * AppTheme.spaceS
            onPressed: () => {
                sheet.route.close()
                PayeeBankAccounts.pick(index)
            }
            Rectangle {
                anchors.fill: parent
                color: AppTheme.surface
                Column {
                    id: texts
                    x: AppTheme.spaceL
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 2 * x
                    Text {
                        width: parent.width
                        text: row.modelData.name
                        elide: Text.ElideRight
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.fontBody
                        font.weight: Font.DemiBold
                    }
                    Text {
                        text: row.modelData.iban
                        color: AppTheme.secondaryText
                        font.pixelSize: AppTheme.fontCaption
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: AppTheme.border
                }
            }
        }
    }
}
