import QtQuick

// A section of the invoice header step; empty until it is built.
Column {
    id: section
    objectName: "SgkInvoiceInformationSection"
    // The header step's date format for the section's dates.
    property string dateFormat: "dd/MM/yyyy HH:mm"
}
