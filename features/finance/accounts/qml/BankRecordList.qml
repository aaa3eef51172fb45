import QtQuick
import Brantel.Shell
import Brantel.Kit

// The body of the bank and branch pages: a header (the page's), the show-disabled button and
// the rows, each opening its action sheet; `run` maps a sheet entry's action to its call.
Item {
    id: layout
    property Component header
    property bool showDisabled: false
    property var onFlipShowDisabled: null
    property var model
    property var onRefresh: null
    property string rowName: "bankRow"
    // action → function(id)
    property var run: ({})

    Item {
        id: top
        x: AppTheme.spaceL
        y: AppTheme.spaceS
        width: parent.width - 2 * x
        height: Math.max(headerLoader.height, toggle.height)
        Loader {
            id: headerLoader
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - toggle.width
            sourceComponent: layout.header
        }
        AppIconButton {
            id: toggle
            objectName: "showDisabledIcon"
            // Icon and label say what a tap does: show the disabled ones, or hide them again.
            Accessible.name: qsTr(layout.showDisabled ? "hide" : "show")
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            glyph: layout.showDisabled ? Icons.glyph("visibility_off") : Icons.glyph("visibility")
            onClicked: layout.onFlipShowDisabled()
        }
    }
    PagedListView {
        objectName: layout.rowName + "s"
        anchors.top: top.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.controlHeight + AppTheme.spaceXl
        width: parent.width
        model: layout.model
        onRefresh: layout.onRefresh
        delegate: RecordListCard {
            required property int index
            required property var row
            objectName: layout.rowName + "_" + index
            width: ListView.view.width
            title: row.name
            badge1: row.disabled ? qsTr("set_disabled_state") : ""
            // The card's own sheet: its entries under a copy of the card.
            options: row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: () => layout.run[entry.action](row.id)
            }))
        }
    }
}
