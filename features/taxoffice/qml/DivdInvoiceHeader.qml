import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.TaxOffice

// The head of an invoice page: the title with the count, the page's buttons, and the range
// with its selector. `load` says whether a new range loads the backend's list.
Column {
    id: header
    property real count: 0
    property bool load: false
    default property alias tools: toolRow.data
    spacing: AppTheme.spaceXs
    topPadding: AppTheme.spaceS
    bottomPadding: AppTheme.spaceS

    Item {
        width: parent.width
        height: Math.max(heading.implicitHeight, toolRow.implicitHeight)
        Column {
            id: heading
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - toolRow.width - AppTheme.spaceS
            TranslatedText {
                width: parent.width
                key: "divd_invoices"
                color: AppTheme.ink
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "divdInvoiceCount"
                width: parent.width
                text: qsTr("piece").replace("@PIECE", String(header.count))
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
        }
        Row {
            id: toolRow
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.spaceXs
        }
    }
    Item {
        width: parent.width
        height: Math.max(range.implicitHeight, selector.implicitHeight)
        Text {
            id: range
            objectName: "divdInvoiceRange"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - selector.width - AppTheme.spaceS
            text: DivdInvoices.rangeText
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
            wrapMode: Text.Wrap
        }
        DateRangeFilterSelector {
            id: selector
            objectName: "divdRangeSelector"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            selectedType: DivdInvoices.dateFilter
            onChanged: type => DivdInvoices.chooseRange(type, header.load)
            onRemoved: DivdInvoices.removeRange(header.load)
        }
    }
}
