import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The purchase items of a span not yet tied to a stock card, under their invoice's number;
// "match" sends every decision at once.
ListPageScaffold {
    id: page
    objectName: "StockUnmatchedPage"
    title: "unmatched_stocks_or_services"
    readonly property var vm: ExpenseMatches

    Component {
        id: profitSheet
        ProfitPercentDialog {}
    }

    Column {
        id: header
        x: AppTheme.spaceL
        width: parent.width - 2 * x
        topPadding: AppTheme.spaceS
        spacing: AppTheme.spaceXs
        TranslatedText {
            width: parent.width
            key: "unmatched_stocks_or_services"
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.Bold
        }
        TranslatedText {
            width: parent.width
            key: "unmatched_stocks_or_services_desc"
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        Item {
            width: parent.width
            height: Math.max(counter.implicitHeight, range.implicitHeight)
            Text {
                id: counter
                objectName: "unmatchedCounter"
                text: page.vm.decisionCount + "/"
                      + qsTr("piece").replace("@PIECE", page.vm.unmatchedCount)
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Text {
                id: range
                objectName: "unmatchedRange"
                anchors.right: parent.right
                text: qsTr("date_between") + " " + page.vm.rangeText
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
        }
        DateRangeFilterSelector {
            objectName: "unmatchedDateRange"
            width: parent.width
            selectedType: page.vm.dateFilterType
            onChanged: type => page.vm.chooseDateRange(type)
            onRemoved: page.vm.chooseDateRange(0)
        }
    }
    PagedListView {
        id: rows
        objectName: "unmatchedRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        // The match button's room below the last row.
        bottomMargin: AppTheme.controlHeight + AppTheme.spaceXl
        spacing: AppTheme.spaceS
        model: page.vm.unmatchedRows
        delegate: Column {
            id: entry
            required property int index
            required property var row
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            spacing: AppTheme.spaceXs
            // The first item of an invoice opens its group.
            Column {
                visible: entry.row.groupStart
                width: parent.width
                topPadding: entry.index > 0 ? AppTheme.spaceS : 0
                spacing: AppTheme.spaceXs
                Row {
                    spacing: AppTheme.spaceXs
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Icons.text("receipt")
                        font.family: Icons.family
                        font.pixelSize: AppTheme.iconM
                        color: AppTheme.primary
                    }
                    Text {
                        objectName: "unmatchedGroup_" + entry.index
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("invoice") + ": " + entry.row.docNo
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.fontBody
                        font.weight: Font.DemiBold
                    }
                }
                HorizontalRule { width: parent.width }
            }
            ExpenseMatchItemRow {
                objectName: "unmatchedRow_" + entry.index
                width: parent.width
                row: entry.row
                profitDialog: profitSheet
            }
        }
    }
    AddActionButton {
        objectName: "matchButton"
        visible: page.vm.selectedItemCount > 0
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: AppTheme.spaceL
        label: "match"
        iconSource: ""
        onPressed: () => page.vm.match()
    }
}
