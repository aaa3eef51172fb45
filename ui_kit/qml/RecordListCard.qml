import QtQuick
import Brantel.Shell
import Brantel.Kit

// One record of a list as a card: the title line (text or override, what trails it, the more
// mark), an optional subtitle, and a bottom line with the detail on the left and the refresh
// button and two badges on the right. A press picks the record (`onTap`), or opens its action
// sheet: the `options` tiles under a copy of the card (unless `headerVisible` is off), with
// `sheetExtra` below them.
Rectangle {
    id: card
    property string title
    property Component titleOverride: null
    property Component titleTrailing: null
    property int titleElide: Text.ElideRight
    property string subtitle
    property Component subtitleOverride: null
    property string detail
    property Component detailOverride: null
    property string badge1
    property color badge1Color: AppTheme.badge
    property string badge2
    property color badge2Color: AppTheme.badge
    // Ends the card's row, as a rule an AppIconButton.
    property Component trailing: null
    // The entries of the record's action sheet, as the option sheet's tiles.
    property var options: []
    property Component sheetExtra: null
    property string sheetTitleKey
    property bool headerVisible: true
    property bool noOptions: false
    property var onTap: null
    property bool showRefresh: false
    property var onRefresh: null
    property color borderColor: AppTheme.border
    property color cardColor: AppTheme.surface
    // The card's room in a list: the card and the gap below it.
    readonly property real gap: AppTheme.s(8)
    readonly property bool opensSheet: !noOptions && onTap === null
    implicitHeight: row.implicitHeight + 2 * AppTheme.s(4) + gap
    color: "transparent"

    function press() {
        if (card.onTap) {
            card.onTap()
        } else if (card.opensSheet) {
            // Given as values: the sheet outlives a card that its list rebuilds.
            Modals.openSheet(sheetComponent, {
                titleKey: card.sheetTitleKey,
                tiles: card.options,
                footer: card.sheetExtra,
                header: card.headerVisible ? headerComponent : null
            })
        }
    }

    Component {
        id: sheetComponent
        OptionsSheet {
            objectName: "recordSheet"
        }
    }
    // The copy of the card at the top of its sheet: the same texts, overrides, badges and
    // colours, but no more mark, no tap, no trailing element and no refresh button.
    Component {
        id: headerComponent
        Item {
            width: parent ? parent.width : card.width
            implicitHeight: copy.implicitHeight
            // Loaded by its file: a card cannot hold its own type directly.
            Loader {
                id: copy
                x: AppTheme.s(16)
                width: parent.width - 2 * x
                Component.onCompleted: setSource(Qt.resolvedUrl("RecordListCard.qml"), {
                    objectName: "recordSheetHeader",
                    title: card.title,
                    titleOverride: card.titleOverride,
                    titleTrailing: card.titleTrailing,
                    titleElide: card.titleElide,
                    subtitle: card.subtitle,
                    subtitleOverride: card.subtitleOverride,
                    detail: card.detail,
                    detailOverride: card.detailOverride,
                    badge1: card.badge1,
                    badge1Color: card.badge1Color,
                    badge2: card.badge2,
                    badge2Color: card.badge2Color,
                    borderColor: card.borderColor,
                    cardColor: card.cardColor,
                    noOptions: true
                })
            }
        }
    }

    Rectangle {
        id: face
        width: card.width
        height: card.height - card.gap
        radius: AppTheme.s(12)
        color: card.cardColor
        border.width: 1
        border.color: card.borderColor
    }
    TapArea {
        objectName: "recordCardTap"
        width: face.width
        height: face.height
        radius: face.radius
        enabled: card.onTap !== null || card.opensSheet
        onTapped: card.press()
    }
    Row {
        id: row
        x: AppTheme.s(16)
        y: AppTheme.s(4)
        width: face.width - 2 * x
        spacing: AppTheme.s(8)
        Column {
            id: lines
            width: row.width - (trailingLoader.item ? trailingLoader.width + row.spacing : 0)
            spacing: AppTheme.s(4)
            Item {
                width: parent.width
                height: Math.max(titleBox.height, more.height)
                Item {
                    id: titleBox
                    width: parent.width - more.width - AppTheme.s(8)
                           - (titleTrailingLoader.item ? titleTrailingLoader.width : 0)
                    height: Math.max(titleText.visible ? titleText.implicitHeight : 0,
                                     titleOverrideLoader.item ? titleOverrideLoader.height : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    TranslatedText {
                        id: titleText
                        objectName: "cardTitle"
                        width: parent.width
                        visible: card.titleOverride === null
                        text: card.title
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.s(14)
                        font.weight: Font.DemiBold
                        elide: card.titleElide
                    }
                    Loader {
                        id: titleOverrideLoader
                        width: parent.width
                        sourceComponent: card.titleOverride
                    }
                }
                Loader {
                    id: titleTrailingLoader
                    anchors.left: titleBox.right
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: card.titleTrailing
                }
                // Without options the mark's room stays empty, so titles line up.
                AppIconButton {
                    id: more
                    objectName: "cardMore"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    opacity: card.noOptions ? 0 : 1
                    enabled: !card.noOptions
                    activeFocusOnTab: !card.noOptions
                    glyph: Icons.glyph("more_vert")
                    color: AppTheme.ink
                    onClicked: card.press()
                }
            }
            Item {
                width: parent.width
                visible: card.subtitleOverride !== null || card.subtitle.length > 0
                height: visible ? Math.max(subtitleText.visible ? subtitleText.implicitHeight : 0,
                                           subtitleLoader.item ? subtitleLoader.height : 0) : 0
                TranslatedText {
                    id: subtitleText
                    objectName: "cardSubtitle"
                    width: parent.width
                    visible: card.subtitleOverride === null
                    text: card.subtitle
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.s(12)
                    font.weight: Font.DemiBold
                    elide: Text.ElideRight
                }
                Loader {
                    id: subtitleLoader
                    width: parent.width
                    sourceComponent: card.subtitleOverride
                }
            }
            Item {
                id: bottomLine
                width: parent.width
                height: Math.max(detailText.visible ? detailText.implicitHeight : 0,
                                 detailLoader.item ? detailLoader.height : 0, ends.height)
                TranslatedText {
                    id: detailText
                    objectName: "cardDetail"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - ends.width
                    visible: card.detailOverride === null
                    text: card.detail
                    color: AppTheme.secondaryText
                    font.pixelSize: AppTheme.s(10)
                    clip: true
                }
                Loader {
                    id: detailLoader
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - ends.width
                    sourceComponent: card.detailOverride
                }
                Row {
                    id: ends
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: AppTheme.s(4)
                    AppIconButton {
                        objectName: "cardRefresh"
                        visible: card.showRefresh
                        anchors.verticalCenter: parent.verticalCenter
                        glyph: Icons.glyph("refresh")
                        color: AppTheme.ink
                        onClicked: if (card.onRefresh) card.onRefresh()
                    }
                    Repeater {
                        model: [
                            { name: "cardBadge1", text: card.badge1, fill: card.badge1Color },
                            { name: "cardBadge2", text: card.badge2, fill: card.badge2Color }
                        ]
                        Rectangle {
                            required property var modelData
                            objectName: modelData.name
                            anchors.verticalCenter: parent.verticalCenter
                            visible: modelData.text.length > 0
                            width: badgeText.implicitWidth + 2 * AppTheme.s(12)
                            height: badgeText.implicitHeight + 2 * AppTheme.s(4)
                            radius: AppTheme.s(18)
                            color: modelData.fill
                            Text {
                                id: badgeText
                                objectName: parent.objectName + "Text"
                                anchors.centerIn: parent
                                text: parent.modelData.text
                                color: AppTheme.inkOnPrimary
                                font.pixelSize: AppTheme.s(10)
                                font.weight: Font.Bold
                            }
                        }
                    }
                }
            }
        }
        Loader {
            id: trailingLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: card.trailing
        }
    }
}
