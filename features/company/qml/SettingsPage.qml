import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The index of definition lists and feature modules, narrowed by a search over the entries'
// title keys; recently added entries carry a "new" label.
Rectangle {
    id: page
    objectName: "SettingsPage"
    color: AppTheme.surface

    // The entries show half a second after the page starts; a page left or ended sooner
    // never sets them.
    PageLifecycle {
        id: lifecycle
        objectName: "pageLifecycle"
        onFirstLoad: Settings.initStore()
    }
    StackView.onRemoved: lifecycle.deactivate()
    Component.onDestruction: lifecycle.end()

    component EntryTile: Rectangle {
        id: tile
        required property var entry
        width: parent ? parent.width : 0
        implicitHeight: AppTheme.rowHeight
        color: AppTheme.surface
        Item {
            id: leading
            x: AppTheme.spaceL
            width: AppTheme.iconXl
            height: parent.height
            Text {
                anchors.centerIn: parent
                visible: tile.entry.glyph > 0
                text: tile.entry.glyph > 0 ? String.fromCodePoint(tile.entry.glyph) : ""
                font.family: Icons.family
                font.pixelSize: AppTheme.iconL
                color: AppTheme.primary
            }
            Image {
                anchors.centerIn: parent
                visible: tile.entry.glyph === 0
                source: tile.entry.iconSource
                sourceSize.width: AppTheme.iconL
                sourceSize.height: AppTheme.iconL
            }
        }
        TranslatedText {
            anchors.left: leading.right
            anchors.leftMargin: AppTheme.spaceL
            anchors.right: badge.left
            anchors.rightMargin: AppTheme.spaceS
            anchors.verticalCenter: parent.verticalCenter
            key: tile.entry.titleKey
            elide: Text.ElideRight
        }
        Rectangle {
            id: badge
            objectName: "newLabel_" + tile.entry.titleKey
            anchors.right: parent.right
            anchors.rightMargin: AppTheme.spaceL
            anchors.verticalCenter: parent.verticalCenter
            visible: tile.entry.isNew
            width: visible ? newText.implicitWidth + AppTheme.spaceM : 0
            height: newText.implicitHeight + AppTheme.spaceXs
            radius: AppTheme.radiusS
            color: AppTheme.badge
            TranslatedText {
                id: newText
                anchors.centerIn: parent
                key: "new"
                color: AppTheme.inkOnPrimary
                font.pixelSize: AppTheme.fontCaption
                font.weight: Font.DemiBold
            }
        }
        TapArea {
            objectName: "settingsEntry_" + tile.entry.titleKey
            anchors.fill: parent
            onTapped: Settings.tapEntry(tile.entry.titleKey)
        }
    }

    component Section: Column {
        id: section
        property string title
        property var entries: []
        visible: entries.length > 0
        TranslatedText {
            x: AppTheme.spaceL
            width: section.width - 2 * x
            topPadding: AppTheme.spaceM
            bottomPadding: AppTheme.spaceS
            key: section.title
            color: AppTheme.secondaryText
            font.weight: Font.DemiBold
        }
        Repeater {
            model: section.entries
            EntryTile {
                required property var modelData
                entry: modelData
            }
        }
    }

    Column {
        id: header
        width: page.width
        spacing: AppTheme.spaceS
        TranslatedText {
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            topPadding: AppTheme.spaceL
            key: "modules"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
            elide: Text.ElideRight
        }
        SearchField {
            id: search
            objectName: "settingsSearch"
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            hintKey: "search"
            onSearch: text => Settings.filterSettings(text)
            onClear: function() {
                Settings.filterSettings("")
                search.clearText()
            }
        }
    }
    EmptyState {
        objectName: "settingsEmpty"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: page.width
        visible: Settings.filteredCount === 0
    }
    Flickable {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: page.width
        visible: Settings.filteredCount > 0
        contentHeight: sections.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: sections
            width: page.width
            Section {
                objectName: "moduleSection"
                width: parent.width
                title: "Modüller"
                entries: Settings.filteredModuleItems
            }
            Section {
                objectName: "definitionSection"
                width: parent.width
                title: "Tanımlar"
                entries: Settings.filteredDefinitionItems
            }
        }
    }
}
