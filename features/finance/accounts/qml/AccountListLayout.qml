import QtQuick
import Brantel.Shell
import Brantel.Kit

// The body of the cash and bank account pages: the title with the show-passive button, and one
// record card an account with its balance, each opening its options sheet under a copy of
// itself; `run` maps a sheet entry's action to its call with the account's id.
Item {
    id: layout
    property string titleKey
    property string rowName: "accountRow"
    property var model
    property bool showDisabled: false
    property var onFlipShowDisabled: null
    property var onRefresh: null
    property var run: ({})
    // The balance ends the row (cash accounts) instead of standing in its bottom line.
    property bool amountTrailing: false

    Item {
        id: header
        x: AppTheme.spaceL
        y: AppTheme.spaceS
        width: parent.width - 2 * x
        height: Math.max(title.implicitHeight, toggle.height)
        TranslatedText {
            id: title
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - toggle.width
            key: layout.titleKey
            elide: Text.ElideRight
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        Row {
            id: toggle
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            AppIconButton {
                objectName: "showDisabledIcon"
                // Icon and label say what a tap does: show the disabled ones, or hide them again.
                Accessible.name: qsTr(layout.showDisabled ? "hide" : "show")
                anchors.verticalCenter: parent.verticalCenter
                glyph: layout.showDisabled ? Icons.glyph("visibility_off") : Icons.glyph("visibility")
                onClicked: layout.onFlipShowDisabled()
            }
            AppTextButton {
                objectName: "showDisabledButton"
                anchors.verticalCenter: parent.verticalCenter
                key: layout.showDisabled ? "hide" : "show"
                onClicked: layout.onFlipShowDisabled()
            }
        }
    }
    PagedListView {
        objectName: layout.rowName + "s"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.controlHeight + AppTheme.spaceXl
        width: parent.width
        model: layout.model
        onRefresh: layout.onRefresh
        delegate: RecordListCard {
            id: accountCard
            required property int index
            required property var row
            objectName: layout.rowName + "_" + index
            width: ListView.view.width
            title: row.title
            subtitle: row.subtitle || ""
            badge1: row.typeKey ? qsTr(row.typeKey) : ""
            badge1Color: AppTheme.accent
            // A bank account's balance stands in the bottom line, a cash account's ends the row.
            detailOverride: layout.amountTrailing ? null : balance
            trailing: layout.amountTrailing ? balance : null
            readonly property Component balance: Component {
                AmountText {
                    objectName: "accountRem"
                    amount: accountCard.row.rem
                    symbol: accountCard.row.currencyCode
                }
            }
            // The card's own sheet: the account's entries under a copy of the card.
            options: {
                // Held by value: the sheet may outlive this row.
                const id = row.id
                const run = layout.run
                return row.menu.map(entry => ({
                    labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                    onPressed: () => run[entry.action](id)
                }))
            }
        }
    }
}
