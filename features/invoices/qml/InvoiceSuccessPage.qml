import QtQuick
import Brantel.Shell
import Brantel.Kit

// The end of an invoice form; empty until it is built.
Rectangle {
    id: page
    objectName: "InvoiceSuccessPage"
    color: AppTheme.surface
}
