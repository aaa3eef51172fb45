import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// The sentence that opens the two consent texts for reading. By default each link reloads
// the consents first; the registration step shows the ones it already has. It stands in from
// the sides as far as the form's fields do.
Text {
    id: root
    objectName: "kvkkConsentLinks"
    property bool reload: true
    leftPadding: AppTheme.spaceL
    rightPadding: AppTheme.spaceL
    wrapMode: Text.Wrap
    color: AppTheme.ink
    font.pixelSize: AppTheme.fontBody
    textFormat: Text.StyledText
    linkColor: AppTheme.accent
    text: qsTr("read_kvkk") + "<a href=\"6\">aydınlatma metni</a> ve "
          + "<a href=\"11\">sorumluluk beyanı </a>" + qsTr("read_kvkk_press")
    onLinkActivated: link => {
        const id = parseInt(link)
        if (root.reload)
            KvkkScreens.openConsentLink(id)
        else
            KvkkScreens.showConsentText(id)
    }

    HoverHandler {
        cursorShape: root.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
