import QtQuick
import Brantel.Shell
import Brantel.Kit

// One row of a record list: title, optional subtitle and trailing value, and a more button
// unless the row has no options. Its tap runs `onTap`.
Rectangle {
    id: card
    property string title
    property string subtitle
    property string trailing
    property bool noOptions: false
    property var onTap: null
    property var onMore: null
    implicitHeight: column.implicitHeight + AppTheme.s(24)
    color: AppTheme.surface

    Column {
        id: column
        x: AppTheme.s(16)
        anchors.verticalCenter: parent.verticalCenter
        width: card.width - 2 * x - (more.visible ? more.width : 0)
               - (trailingText.visible ? trailingText.width + AppTheme.s(8) : 0)
        spacing: AppTheme.spaceXxs
        TranslatedText {
            objectName: "cardTitle"
            width: parent.width
            text: card.title
            font.weight: Font.DemiBold
        }
        TranslatedText {
            width: parent.width
            visible: card.subtitle.length > 0
            text: card.subtitle
            color: AppTheme.secondaryText
        }
    }
    Text {
        id: trailingText
        anchors.right: more.visible ? more.left : parent.right
        anchors.rightMargin: AppTheme.spaceL
        anchors.verticalCenter: parent.verticalCenter
        visible: card.trailing.length > 0
        text: card.trailing
        color: AppTheme.ink
        font.weight: Font.DemiBold
        font.pixelSize: AppTheme.fontBody
    }
    TapArea {
        anchors.fill: parent
        enabled: card.onTap !== null || (!card.noOptions && card.onMore !== null)
        onTapped: {
            if (card.onTap)
                card.onTap()
            else if (!card.noOptions && card.onMore)
                card.onMore()
        }
    }
    AppIconButton {
        id: more
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: !card.noOptions && card.onMore !== null
        glyph: Icons.glyph("more_vert")
        onClicked: card.onMore()
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: AppTheme.s(16)
        width: card.width - 2 * x
        height: 1
        color: AppTheme.border
    }
}
