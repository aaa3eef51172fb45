import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Invoices

// The receiver's e-invoice mailboxes (PK aliases): one radio row each, the draft's one chosen.
SheetScaffold {
    id: sheet
    objectName: "ReceiverPkAliasSheet"
    windowShare: 0.8

    Column {
        id: top
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceXs
        TranslatedText {
            width: parent.width
            key: "receiver_pk_title"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        TranslatedText {
            width: parent.width
            key: "receiver_pk_subtitle"
            color: AppTheme.secondaryText
            wrapMode: Text.WordWrap
        }
    }
    ListView {
        anchors.top: top.bottom
        anchors.topMargin: AppTheme.spaceM
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: InvoiceReceiver.aliasRows
        delegate: PressScaleButton {
            id: row
            required property int index
            required property var modelData
            readonly property bool chosen: modelData.alias === InvoiceReceiver.receiverPkAlias
            objectName: "aliasRow_" + index
            width: ListView.view.width
            implicitHeight: texts.implicitHeight + 2 * AppTheme.spaceS
            onPressed: () => {
                InvoiceReceiver.pickAlias(index)
                sheet.route.close()
            }
            Rectangle {
                anchors.fill: parent
                color: AppTheme.surface
                Rectangle {
                    id: radio
                    x: AppTheme.spaceL
                    anchors.verticalCenter: parent.verticalCenter
                    width: AppTheme.iconS
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.width: 2
                    border.color: row.chosen ? AppTheme.primary : AppTheme.border
                    Rectangle {
                        anchors.centerIn: parent
                        visible: row.chosen
                        width: parent.width / 2
                        height: width
                        radius: width / 2
                        color: AppTheme.primary
                    }
                }
                Column {
                    id: texts
                    anchors.left: radio.right
                    anchors.leftMargin: AppTheme.spaceM
                    anchors.right: parent.right
                    anchors.rightMargin: AppTheme.spaceL
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        text: row.modelData.label
                        color: AppTheme.ink
                        font.pixelSize: AppTheme.fontBody
                        font.weight: Font.DemiBold
                    }
                    Text {
                        width: parent.width
                        text: row.modelData.alias
                        elide: Text.ElideRight
                        color: AppTheme.secondaryText
                        font.pixelSize: AppTheme.fontCaption
                    }
                }
                Rectangle {
                    visible: row.index < ListView.view.count - 1
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: AppTheme.border
                }
            }
        }
    }
}
