import QtQuick
import Brantel.Shell
import Brantel.Kit

// The body of the cash and bank account pages: the title with the show-passive button, and one
// row an account with its balance, each opening its options sheet; `run` maps a sheet entry's
// action to its call with the account's id.
Item {
    id: layout
    property string titleKey
    property string rowName: "accountRow"
    property var model
    property bool showDisabled: false
    property var onFlipShowDisabled: null
    property var onRefresh: null
    property var run: ({})

    Component {
        id: rowSheet
        OptionsSheet {
            id: sheet
            objectName: layout.rowName + "Sheet"
            required property var row
            header: Component {
                RecordListCard {
                    width: sheet.width
                    title: sheet.row.title
                    noOptions: true
                }
            }
            tiles: sheet.row.menu.map(entry => ({
                labelKey: entry.labelKey, glyph: entry.glyph, enabled: entry.enabled,
                onPressed: () => layout.run[entry.action](sheet.row.id)
            }))
        }
    }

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
        delegate: Rectangle {
            id: cashRow
            required property int index
            required property var row
            objectName: layout.rowName + "_" + index
            width: ListView.view.width
            implicitHeight: Math.max(AppTheme.rowHeight, names.implicitHeight + 2 * AppTheme.spaceS)
            color: AppTheme.surface
            TapArea {
                anchors.fill: parent
                onTapped: Modals.openSheet(rowSheet, { row: cashRow.row })
            }
            Column {
                id: names
                x: AppTheme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - remText.width - 3 * AppTheme.spaceL
                spacing: AppTheme.spaceXxs
                Text {
                    objectName: "accountTitle"
                    width: parent.width
                    text: cashRow.row.title
                    elide: Text.ElideRight
                    color: cashRow.row.disabled ? AppTheme.secondaryText : AppTheme.ink
                    font.weight: Font.DemiBold
                }
                Row {
                    // A bank account's number and type; a cash account has neither.
                    visible: !!cashRow.row.subtitle || !!cashRow.row.typeKey
                    width: parent.width
                    spacing: AppTheme.spaceS
                    Text {
                        objectName: "accountSubtitle"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width - typeChip.width
                                        - parent.spacing)
                        text: cashRow.row.subtitle || ""
                        elide: Text.ElideRight
                        color: AppTheme.secondaryText
                        font.pixelSize: AppTheme.fontCaption
                    }
                    Rectangle {
                        id: typeChip
                        objectName: "accountTypeChip"
                        visible: !!cashRow.row.typeKey
                        anchors.verticalCenter: parent.verticalCenter
                        radius: height / 2
                        color: AppTheme.accent
                        width: visible ? typeText.implicitWidth + AppTheme.spaceM : 0
                        height: typeText.implicitHeight + AppTheme.spaceXxs
                        TranslatedText {
                            id: typeText
                            anchors.centerIn: parent
                            key: cashRow.row.typeKey || ""
                            color: AppTheme.inkOnPrimary
                            font.pixelSize: AppTheme.fontCaption
                        }
                    }
                }
            }
            AmountText {
                id: remText
                objectName: "accountRem"
                anchors.right: parent.right
                anchors.rightMargin: AppTheme.spaceL
                anchors.verticalCenter: parent.verticalCenter
                amount: cashRow.row.rem
                symbol: cashRow.row.currencyCode
            }
            HorizontalRule {
                anchors.bottom: parent.bottom
                x: AppTheme.spaceL
                width: parent.width - 2 * x
            }
        }
    }
}
