import QtQuick
import Brantel.Kit

// A written PDF document under the page frame; the more button shares it.
ListPageScaffold {
    id: viewer
    objectName: "documentFileViewer"
    property var viewerArguments
    showMore: true
    moreSource: "qrc:/brantel/assets/icons/share.svg"
    onMore: () => Viewers.shareDocument(viewer.viewerArguments)

    PdfPagesView {
        objectName: "pdfView"
        anchors.fill: parent
        source: Viewers.documentUrl(viewer.viewerArguments)
    }
}
