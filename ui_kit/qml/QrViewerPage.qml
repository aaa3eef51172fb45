import QtQuick
import Brantel.Shell
import Brantel.Kit

// "/qr-viewer": an invoice's public link as a QR code, with preview, copy and share.
Rectangle {
    id: page
    objectName: "QrViewerPage"
    readonly property var routeArguments: Navigator.arguments()
    readonly property string link: Viewers.qrLink(routeArguments)
    color: AppTheme.viewerSurface

    component CardRow: Item {
        id: cardRow
        property string labelKey
        property int glyph
        signal pressed()
        width: parent ? parent.width : 0
        height: AppTheme.s(40)
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: AppTheme.spaceL
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: String.fromCodePoint(cardRow.glyph)
                font.family: Icons.family
                font.pixelSize: AppTheme.fontLarge
                color: AppTheme.ink
            }
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: cardRow.labelKey
                font.pixelSize: AppTheme.fontLead
                font.weight: Font.Bold
            }
        }
        PressScaleButton {
            anchors.fill: parent
            onPressed: () => cardRow.pressed()
        }
    }
    component CardDivider: Item {
        width: parent ? parent.width : 0
        height: AppTheme.s(34)
        Rectangle { anchors.centerIn: parent; width: parent.width; height: AppTheme.s(2); color: AppTheme.idleFill }
    }

    AppTopBar {
        id: bar
        width: page.width
    }
    Flickable {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: page.width
        contentWidth: width
        contentHeight: column.implicitHeight + AppTheme.s(32)
        clip: true
        Column {
            id: column
            x: AppTheme.s(16)
            y: AppTheme.s(16)
            width: page.width - 2 * x
            spacing: AppTheme.spaceL
            TranslatedText {
                objectName: "qrHeading"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Viewers.qrHeading(page.routeArguments)
                font.pixelSize: AppTheme.fontLead
                font.weight: Font.Bold
            }
            QrCode {
                objectName: "qrCode"
                anchors.horizontalCenter: parent.horizontalCenter
                width: page.height / 2
                height: page.height / 2
                text: page.link
            }
            Rectangle {
                width: parent.width
                height: firstCard.implicitHeight + AppTheme.s(32)
                radius: AppTheme.radiusM
                color: AppTheme.surface
                Column {
                    id: firstCard
                    x: AppTheme.s(16)
                    y: AppTheme.s(16)
                    width: parent.width - 2 * x
                    CardRow {
                        objectName: "qrPreviewRow"
                        labelKey: "preview"
                        glyph: Icons.glyph("visibility")
                        onPressed: Viewers.preview(page.routeArguments)
                    }
                    CardDivider {}
                    CardRow {
                        objectName: "qrShareRow"
                        labelKey: "share_qr"
                        glyph: Icons.glyph("content_copy")
                        onPressed: Viewers.copyLink(page.link)
                    }
                }
            }
            Item { width: 1; height: AppTheme.s(16) }
            TranslatedText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                key: "preview"
                font.pixelSize: AppTheme.fontLead
                font.weight: Font.Bold
            }
            Rectangle {
                width: parent.width
                height: secondCard.implicitHeight + AppTheme.s(32)
                radius: AppTheme.radiusM
                color: AppTheme.surface
                Column {
                    id: secondCard
                    x: AppTheme.s(16)
                    y: AppTheme.s(16)
                    width: parent.width - 2 * x
                    Item {
                        width: parent.width
                        height: linkColumn.implicitHeight
                        Column {
                            id: linkColumn
                            width: parent.width - copyButton.width
                            spacing: AppTheme.s(6)
                            TranslatedText {
                                key: "qr_code_website"
                                color: AppTheme.caption
                                font.pixelSize: AppTheme.fontTiny
                                font.weight: Font.DemiBold
                            }
                            Text {
                                objectName: "qrLinkText"
                                width: parent.width
                                text: page.link
                                elide: Text.ElideRight
                                color: AppTheme.primary
                                font.pixelSize: AppTheme.fontLead
                                font.weight: Font.DemiBold
                            }
                        }
                        PressScaleButton {
                            objectName: "qrLinkRow"
                            width: linkColumn.width
                            height: parent.height
                            onPressed: () => Viewers.openExternally(page.link)
                        }
                        AppIconButton {
                            id: copyButton
                            objectName: "qrCopyButton"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            glyph: Icons.glyph("content_copy")
                            onClicked: Viewers.copyLink(page.link)
                        }
                    }
                    CardDivider {}
                    CardRow {
                        objectName: "qrInvoiceShareRow"
                        labelKey: "share"
                        glyph: Icons.glyph("share")
                        onPressed: Viewers.shareInvoice(page.routeArguments)
                    }
                }
            }
        }
    }
}
