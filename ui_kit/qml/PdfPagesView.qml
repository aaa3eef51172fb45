import QtQuick
import QtQuick.Pdf
import Brantel.Shell
import Brantel.Kit

// The pages of a PDF file one under another, each as wide as the view. The document here only
// counts and measures the pages; each page renders from its own copy of the file, so the view
// may go away while pages still render.
ListView {
    id: view
    property url source
    readonly property alias document: pdf
    clip: true
    spacing: AppTheme.spaceS
    boundsBehavior: Flickable.StopAtBounds
    model: pdf.status === PdfDocument.Ready ? pdf.pageCount : 0

    PdfDocument {
        id: pdf
        objectName: "pdfDocument"
        source: view.source
    }
    delegate: PdfPage {
        id: pdfPage
        required property int index
        objectName: "pdfPage_" + index
        width: view.width
        readonly property size points: pdf.pagePointSize(pdfPage.index)
        height: points.width > 0 ? view.width * points.height / points.width : view.width
        source: view.source
        page: index
    }
}
