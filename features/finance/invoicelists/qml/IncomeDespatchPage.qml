import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance
import Brantel.Despatch

// The despatch notes a sales invoice refers to, read-only.
ListPageScaffold {
    id: page
    objectName: "IncomeDespatchPage"
    readonly property var rows: Incomes.despatchRows

    Column {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        topPadding: AppTheme.spaceS
        spacing: AppTheme.spaceXs
        TranslatedText {
            objectName: "incomeDespatchTitle"
            width: parent.width
            key: "income_despatch_list"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Text {
            objectName: "incomeDespatchCount"
            text: qsTr("piece").replace("@PIECE", page.rows.length)
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
    }
    PagedListView {
        objectName: "incomeDespatchRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        spacing: AppTheme.spaceS
        model: page.rows
        // The despatch list's card, read-only: no arrow, and a tap does nothing.
        delegate: OutgoingDespatchListItem {
            required property var modelData
            required property int index
            objectName: "incomeDespatchRow_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            despatch: modelData
            headerForm: true
        }
    }
}
