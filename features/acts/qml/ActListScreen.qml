import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// The company's acts with their balances: a header with the filter, the export and the
// show/hide switch, the filter chip while a filter is set, and the paged list of act cards
// whose row menu edits, enables, disables or deletes an act and opens its addresses and
// contacts. It loads its first page half a second after it starts, and listens for the end of
// the list from then on; when it ends its paging starts over and the disabled acts are hidden.
Item {
    id: screen
    objectName: "ActListScreen"

    PageLifecycle {
        id: lifecycle
        objectName: "actListLifecycle"
        onFirstLoad: ActList.reload()
    }
    // While it is made, a company switch reads the new company's acts as part of the switch.
    Component.onCompleted: ActList.screenStarted()
    // In view: its tab in the pager's view (a tab out of it is not enabled) on the page on top.
    // Shown again after a failed read, the list is read again.
    readonly property bool shown: visible && enabled
    onShownChanged: if (shown) ActList.screenShown()
    // Its page was taken off the stack: a first load still pending is cancelled.
    function deactivate() {
        lifecycle.deactivate()
    }
    Component.onDestruction: {
        lifecycle.end()
        ActList.screenEnded()
    }

    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            required property var row
            header: Component {
                ActListItem {
                    width: sheet.width
                    row: sheet.row
                    readOnly: true
                    onBalanceTap: () => Modals.openSheet(balanceSheet, { row: sheet.row })
                }
            }
            // What each entry of the row's menu does; the row says which are shown and greyed.
            readonly property var run: ({
                edit: () => ActForms.editFromList(sheet.row.id),
                toggle: () => ActForms.toggleActive(sheet.row.id),
                addresses: () => ActList.openAddresses(sheet.row.id),
                contacts: () => ActList.openContacts(sheet.row.id),
                "delete": () => ActForms.confirmDelete(sheet.row.id),
                transactions: () => ActTransactions.openForAct(sheet.row.id),
                turnover: () => ActList.openTurnover(sheet.row.id),
                merge: () => ActMerge.openForAct(sheet.row.id)
            })
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: sheet.run[entry.action]
            }))
        }
    }
    Component {
        id: balanceSheet
        ActBalanceDetails {}
    }
    Component {
        id: filterSheet
        ActFilterSheet {}
    }
    Component {
        id: exportChoiceSheet
        SheetScaffold {
            id: choice
            objectName: "actExportChoiceSheet"
            implicitHeight: choiceColumn.implicitHeight + 2 * AppTheme.spaceL
            Column {
                id: choiceColumn
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: choice.width - 2 * x
                spacing: AppTheme.spaceM
                TranslatedText {
                    width: parent.width
                    key: "export"
                    font.pixelSize: AppTheme.fontTitle
                    font.weight: Font.Bold
                }
                TranslatedText {
                    width: parent.width
                    key: "export_act_info"
                    wrapMode: Text.WordWrap
                }
                FieldRow {
                    spacing: AppTheme.spaceM
                    AppButton {
                        objectName: "exportDebtors"
                        height: AppTheme.actExportButtonHeight
                        key: "debtor"
                        onClicked: ActList.exportList(0)
                    }
                    AppButton {
                        objectName: "exportCreditors"
                        height: AppTheme.actExportButtonHeight
                        key: "creditor"
                        onClicked: ActList.exportList(1)
                    }
                }
            }
        }
    }
    Component {
        id: exportOptions
        OptionsSheet {
            titleKey: "other"
            tiles: [
                { labelKey: "export", glyph: Icons.glyph("file_upload"),
                  onPressed: () => {
                      if (!ActList.exportByBalanceType())
                          Modals.openSheet(exportChoiceSheet)
                  } }
            ]
        }
    }

    Column {
        id: header
        width: parent.width
        topPadding: AppTheme.spaceS
        spacing: AppTheme.spaceXs
        Item {
            x: AppTheme.spaceL
            width: parent.width - 2 * x
            height: Math.max(title.implicitHeight, controls.height)
            TranslatedText {
                id: title
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - controls.width
                key: "act_list"
                elide: Text.ElideRight
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            Row {
                id: controls
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: AppTheme.spaceXs
                AppIconButton {
                    objectName: "actFilterButton"
                    glyph: Icons.glyph("filter_list")
                    onClicked: {
                        ActList.prepareFilterSheet()
                        Modals.openSheet(filterSheet)
                    }
                }
                AppIconButton {
                    objectName: "actExportButton"
                    glyph: Icons.glyph("file_upload")
                    rotation: 90
                    onClicked: Modals.openSheet(exportOptions)
                }
                AppIconButton {
                    objectName: "actShowDisabledIcon"
                    // Icon and label say what a tap does: show the disabled ones, or hide them again.
                    Accessible.name: qsTr(ActList.showDisabled ? "hide" : "show")
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: ActList.showDisabled ? Icons.glyph("visibility_off") : Icons.glyph("visibility")
                    onClicked: ActList.toggleShowDisabled()
                }
                AppTextButton {
                    objectName: "actShowDisabledButton"
                    anchors.verticalCenter: parent.verticalCenter
                    key: ActList.showDisabled ? "hide" : "show"
                    onClicked: ActList.toggleShowDisabled()
                }
            }
        }
        Rectangle {
            objectName: "actFilterRemove"
            x: AppTheme.spaceL
            visible: ActList.filterActive
            width: removeRow.implicitWidth + 2 * AppTheme.spaceS
            height: visible ? removeRow.implicitHeight + AppTheme.spaceXs : 0
            radius: AppTheme.radiusS
            color: AppTheme.idleFill
            Row {
                id: removeRow
                anchors.centerIn: parent
                spacing: AppTheme.spaceXs
                TranslatedText {
                    key: "filter_remove"
                    font.pixelSize: AppTheme.fontCaption
                }
                Text {
                    text: Icons.text("close")
                    font.family: Icons.family
                    font.pixelSize: AppTheme.fontCaption
                    color: AppTheme.ink
                }
            }
            TapArea {
                anchors.fill: parent
                onTapped: ActList.clearFilter()
            }
        }
    }
    PagedListView {
        objectName: "actRows"
        anchors.top: header.bottom
        anchors.topMargin: AppTheme.spaceS
        anchors.bottom: parent.bottom
        width: parent.width
        model: ActList.rows
        answered: ActList.answered
        readFailed: ActList.readFailed
        onRefresh: () => ActList.reload()
        onLoadMore: if (lifecycle.firstLoadStarted) ActList.loadMore()
        delegate: ActListItem {
            required property int index
            objectName: "actRow_" + index
            width: ListView.view.width
            onTap: () => Modals.openSheet(optionsSheet, { row: row })
        }
    }
}
