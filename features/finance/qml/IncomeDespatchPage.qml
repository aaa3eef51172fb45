import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Finance

// The despatch notes a sales invoice refers to, read-only.
ListPageScaffold {
    id: page
    objectName: "IncomeDespatchPage"
    readonly property var rows: IncomeViewModel.despatchRows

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
        delegate: Rectangle {
            id: card
            required property var modelData
            required property int index
            objectName: "incomeDespatchRow_" + index
            x: AppTheme.spaceL
            width: ListView.view.width - 2 * x
            implicitHeight: texts.implicitHeight + AppTheme.compactCardPadding
            radius: AppTheme.radiusM
            color: AppTheme.surface
            border.width: 1
            border.color: AppTheme.border
            Column {
                id: texts
                x: AppTheme.spaceM
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 2 * x
                spacing: AppTheme.spaceXxs
                Text {
                    width: parent.width
                    text: card.modelData.actName
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.DemiBold
                }
                Text {
                    objectName: "incomeDespatchDocNo"
                    width: parent.width
                    text: card.modelData.docNo + (card.modelData.typeName
                                                  ? "  ·  " + card.modelData.typeName : "")
                    elide: Text.ElideRight
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontCaption
                }
                Item {
                    width: parent.width
                    height: Math.max(issued.implicitHeight, total.implicitHeight)
                    Text {
                        id: issued
                        anchors.verticalCenter: parent.verticalCenter
                        text: card.modelData.issueDate
                        color: AppTheme.secondaryText
                        font.pixelSize: AppTheme.fontCaption
                    }
                    AmountText {
                        id: total
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        amount: card.modelData.total
                        symbol: card.modelData.currencyCode
                        pixelSize: AppTheme.fontBody
                    }
                }
            }
        }
    }
}
