import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.TaxOffice

// The tax office login shown before an invoice page; after the login it closes and opens the
// page of the session's account.
SheetScaffold {
    id: sheet
    objectName: "DivdLoginSheet"
    implicitHeight: Math.min(form.implicitHeight + 2 * AppTheme.spaceL, sheet.windowHeight * 0.9)

    Flickable {
        anchors.fill: parent
        contentHeight: form.implicitHeight + 2 * AppTheme.spaceL
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        DivdLoginForm {
            id: form
            x: AppTheme.spaceL
            y: AppTheme.spaceL
            width: sheet.width - 2 * AppTheme.spaceL
            openInvoicesAfterLogin: true
        }
    }
}
