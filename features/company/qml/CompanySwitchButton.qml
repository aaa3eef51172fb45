import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The current company's name on an accent card; a tap refreshes the company list, opens it
// and makes the picked company current. The page stays where it is.
PressScaleButton {
    id: button
    objectName: "companySwitchButton"
    property real maximumWidth: AppTheme.companySwitchMaxWidth
    implicitWidth: card.width
    implicitHeight: card.height
    onPressed: function() {
        CompanyStore.refreshCompanies()
        Modals.openSheet(Qt.resolvedUrl("CompanyListSheet.qml"), {
            onSelect: function(id) { CompanyStore.switchToCompanyId(id) }
        })
    }

    Rectangle {
        id: card
        width: row.width + 2 * AppTheme.spaceM
        height: row.height + 2 * AppTheme.spaceS
        radius: AppTheme.radiusL
        color: AppTheme.primary
        Row {
            id: row
            anchors.centerIn: parent
            spacing: AppTheme.spaceS
            Text {
                id: name
                objectName: "companySwitchName"
                // Non-breaking blanks keep the name on one line; the ellipsis may cut a word.
                text: CompanyStore.currentCompanyName.replace(/ /g, "\u00A0")
                width: Math.min(implicitWidth, button.maximumWidth - glyph.width - row.spacing
                                - 2 * AppTheme.spaceM)
                color: AppTheme.inkOnPrimary
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            Text {
                id: glyph
                objectName: "companySwitchGlyph"
                text: "\u21C4"
                color: AppTheme.inkOnPrimary
                font.pixelSize: AppTheme.fontBody
                Accessible.name: qsTr("switch_company")
            }
        }
    }
}
