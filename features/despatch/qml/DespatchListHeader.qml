import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The head of a despatch list: its title with the filter and "more" buttons (and, on the
// incoming list, the stock matching), the count of the range, and the range's chips.
Column {
    id: header
    property bool outgoing: true
    property string titleKey
    property int count: 0
    property int dateFilter: 0
    property var onFilter: null
    property var onMore: null
    property var onMatch: null
    signal rangeChosen()
    spacing: AppTheme.spaceXs

    Item {
        width: header.width
        height: Math.max(title.implicitHeight, buttons.implicitHeight)
        TranslatedText {
            id: title
            objectName: "despatchListTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - buttons.width
            key: header.titleKey
            elide: Text.ElideRight
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            AppIconButton {
                objectName: "despatchMatchButton"
                visible: header.onMatch !== null
                Accessible.name: qsTr("match_stock")
                glyph: Icons.glyph("compare_arrows")
                onClicked: header.onMatch()
            }
            AppIconButton {
                objectName: "despatchFilterButton"
                Accessible.name: qsTr("filter")
                glyph: Icons.glyph("filter_list")
                onClicked: if (header.onFilter) header.onFilter()
            }
            AppIconButton {
                objectName: "despatchMoreButton"
                Accessible.name: qsTr("other")
                glyph: Icons.glyph("more_vert")
                onClicked: if (header.onMore) header.onMore()
            }
        }
    }
    Item {
        width: header.width
        height: Math.max(countText.implicitHeight, range.implicitHeight)
        Text {
            id: countText
            objectName: "despatchCount"
            anchors.verticalCenter: parent.verticalCenter
            visible: header.count > 0
            text: qsTr("piece").replace("@PIECE", header.count)
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        DateRangeFilterSelector {
            id: range
            objectName: "despatchDateRange"
            anchors.right: parent.right
            selectedType: header.dateFilter
            onChanged: type => {
                DespatchPages.chooseDateFilter(header.outgoing, type)
                header.rangeChosen()
            }
            onRemoved: {
                DespatchPages.chooseDateFilter(header.outgoing, 0)
                header.rangeChosen()
            }
        }
    }
}
