import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// The company's acts with their balances: a header with the filter, the export and the
// show/hide switch, the filter chip while a filter is set, and the paged list of act cards
// whose row menu edits, enables, disables or deletes an act and opens its addresses and
// contacts. It reloads from the first page whenever it starts.
Item {
    id: screen
    objectName: "ActListScreen"

    Component.onCompleted: ActList.reload()

    Component {
        id: optionsSheet
        OptionsSheet {
            id: sheet
            required property var row
            readonly property bool locked: sheet.row.isLocked
            header: Component {
                ActListItem {
                    width: sheet.width
                    row: sheet.row
                    readOnly: true
                    onBalanceTap: () => Modals.openSheet(balanceSheet, { row: sheet.row })
                }
            }
            tiles: [
                { labelKey: "edit", glyph: 0xE3C9, enabled: !sheet.locked,
                  onPressed: () => ActForms.editFromList(sheet.row.id) },
                { labelKey: sheet.row.isDisabled ? "set_enabled" : "set_disabled",
                  glyph: sheet.row.isDisabled ? 0xE8F4 : 0xE8F5, enabled: !sheet.locked,
                  onPressed: () => ActForms.toggleActive(sheet.row.id) },
                { labelKey: "adress_and_contact_info", glyph: 0xE0C8, enabled: !sheet.locked,
                  onPressed: () => ActList.openAddresses(sheet.row.id) },
                { labelKey: "act_contact_info", glyph: 0xE7EF, enabled: !sheet.locked,
                  onPressed: () => ActList.openContacts(sheet.row.id) },
                { labelKey: "delete", glyph: 0xE872,
                  enabled: !sheet.locked && !sheet.row.hasBalance,
                  onPressed: () => ActForms.confirmDelete(sheet.row.id) },
                { labelKey: "act_transactions", glyph: 0xE8EF,
                  onPressed: () => ActTransactions.openForAct(sheet.row.id) },
                { labelKey: "turnover_receipt_path", glyph: 0xE8B0,
                  visible: ActList.hasTurnoverReceipts(),
                  onPressed: () => ActList.openTurnover(sheet.row.id) },
                { labelKey: "act_merge", glyph: 0xE0B6, visible: !sheet.locked,
                  onPressed: () => ActMerge.openForAct(sheet.row.id) }
            ]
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
        Item {
            id: choice
            objectName: "actExportChoiceSheet"
            property var route
            implicitHeight: choiceColumn.implicitHeight + AppTheme.s(32)
            Keys.onEscapePressed: choice.route.close()
            Column {
                id: choiceColumn
                x: AppTheme.s(16)
                y: AppTheme.s(16)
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
                Row {
                    spacing: AppTheme.spaceM
                    AppButton {
                        objectName: "exportDebtors"
                        width: (choiceColumn.width - AppTheme.spaceM) / 2
                        height: AppTheme.s(44)
                        key: "debtor"
                        onClicked: ActList.exportList(0)
                    }
                    AppButton {
                        objectName: "exportCreditors"
                        width: (choiceColumn.width - AppTheme.spaceM) / 2
                        height: AppTheme.s(44)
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
                { labelKey: "export", glyph: 0xE2C6,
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
                    glyph: 0xE152
                    onClicked: {
                        ActList.prepareFilterSheet()
                        Modals.openSheet(filterSheet)
                    }
                }
                AppIconButton {
                    objectName: "actExportButton"
                    glyph: 0xE2C6
                    rotation: 90
                    onClicked: Modals.openSheet(exportOptions)
                }
                AppIconButton {
                    objectName: "actShowDisabledIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: ActList.showDisabled ? 0xE8F4 : 0xE8F5
                    onClicked: ActList.toggleShowDisabled()
                }
                AppTextButton {
                    objectName: "actShowDisabledButton"
                    anchors.verticalCenter: parent.verticalCenter
                    key: ActList.showDisabled ? "show" : "hide"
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
                    text: String.fromCodePoint(0xE5CD)
                    font.family: "Material Icons"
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
        onRefresh: () => ActList.reload()
        onLoadMore: ActList.loadMore()
        delegate: ActListItem {
            required property int index
            objectName: "actRow_" + index
            width: ListView.view.width
            onTap: () => Modals.openSheet(optionsSheet, { row: row })
        }
    }
}
