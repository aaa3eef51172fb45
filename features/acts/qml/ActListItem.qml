import QtQuick
import Brantel.Shell
import Brantel.Kit

// One act card: the legal name, the city and tax office with the abroad, community and type
// chips, and the balance line. On the act list a tap opens the row menu; a read-only card
// opens none, and its balance opens the details when the act has several balances.
Rectangle {
    id: card
    required property var row
    property bool readOnly: false
    property var onTap: null
    property var onBalanceTap: null
    readonly property bool balanceTappable: readOnly && row.balances.length > 1
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceM
    color: AppTheme.surface

    function typeColor(type) {
        if (type === 10)
            return AppTheme.accent
        if (type === 20 || type === 40)
            return AppTheme.badge
        return AppTheme.amber
    }

    TapArea {
        objectName: "actCardTap"
        anchors.fill: parent
        enabled: !card.readOnly && card.onTap !== null
        onTapped: card.onTap()
    }
    Column {
        id: column
        x: AppTheme.spaceL
        anchors.verticalCenter: parent.verticalCenter
        width: card.width - 2 * x
        spacing: AppTheme.spaceXs
        Item {
            width: parent.width
            height: nameText.implicitHeight
            Text {
                id: nameText
                objectName: "actLegalName"
                width: parent.width - (trailing.visible ? trailing.width : 0)
                text: card.row.legalName
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            Text {
                id: trailing
                anchors.right: parent.right
                visible: !card.readOnly
                text: Icons.text("more_vert")
                font.family: Icons.family
                font.pixelSize: AppTheme.fontTitle
                color: AppTheme.secondaryText
            }
        }
        Row {
            width: parent.width
            spacing: AppTheme.spaceXs
            Text {
                objectName: "actSubtitle"
                width: parent.width - chips.width - AppTheme.spaceXs
                anchors.verticalCenter: parent.verticalCenter
                text: card.row.subtitle
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppTheme.secondaryText
                font.pixelSize: AppTheme.fontCaption
            }
            Row {
                id: chips
                spacing: AppTheme.spaceXs
                Repeater {
                    model: [
                        { shown: card.row.isAbroadCustomer, key: "abroad_customer", color: AppTheme.badge },
                        { shown: card.row.isCommunityCompany, key: "community_customer", color: AppTheme.primary },
                        { shown: card.row.typeName.length > 0, key: card.row.typeName, color: card.typeColor(card.row.type) }
                    ]
                    delegate: Rectangle {
                        id: chip
                        required property var modelData
                        visible: modelData.shown
                        width: chipText.implicitWidth + 2 * AppTheme.spaceS
                        height: chipText.implicitHeight + AppTheme.spaceXs
                        radius: AppTheme.radiusS
                        color: modelData.color
                        TranslatedText {
                            id: chipText
                            anchors.centerIn: parent
                            key: chip.modelData.key
                            color: AppTheme.inkOnPrimary
                            font.pixelSize: AppTheme.fontCaption
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
        Row {
            objectName: "actBalanceLine"
            spacing: AppTheme.spaceXs
            AmountText {
                objectName: "actBalance"
                amount: card.row.amount
                symbol: card.row.symbol
                pixelSize: AppTheme.fontBody
                fontWeight: Font.Bold
            }
            // What is owed and what is due are told by one caption in one style.
            TranslatedText {
                objectName: "actBalanceCaption"
                visible: card.row.signedAmount !== 0
                anchors.verticalCenter: parent.verticalCenter
                key: card.row.paymentDue ? "need_payment" : "debt"
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontCaption
            }
            Text {
                visible: card.balanceTappable
                anchors.verticalCenter: parent.verticalCenter
                text: Icons.text("visibility")
                font.family: Icons.family
                font.pixelSize: AppTheme.fontBody
                color: AppTheme.accent
            }
        }
    }
    TapArea {
        objectName: "actBalanceTap"
        visible: card.balanceTappable && card.onBalanceTap !== null
        x: column.x
        y: column.y + column.height - height
        width: column.width
        height: AppTheme.actBalanceTapHeight
        onTapped: card.onBalanceTap()
    }
    Rectangle {
        anchors.bottom: parent.bottom
        x: AppTheme.spaceL
        width: card.width - 2 * x
        height: 1
        color: AppTheme.border
    }
}
