import QtQuick
import Brantel.Shell
import Brantel.Kit

// "/divd-pdf-viewer": a tax-office document, a PDF or a zoomable picture; the more button
// shares it.
Rectangle {
    id: page
    objectName: "DivdPdfViewerPage"
    readonly property var routeArguments: Navigator.arguments()
    readonly property bool isPdf: Viewers.isPdf(routeArguments)
    readonly property url documentUrl: Viewers.documentUrl(routeArguments)
    color: AppTheme.surface

    AppTopBar {
        id: bar
        width: page.width
        title: Viewers.documentName(page.routeArguments)
        showMore: true
        moreSource: "qrc:/brantel/assets/icons/share.svg"
        onMore: () => Viewers.shareDivdDocument(page.routeArguments)
    }
    Loader {
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: page.width
        sourceComponent: page.isPdf ? pdfView : imageView
    }
    Component {
        id: pdfView
        PdfPagesView {
            objectName: "pdfView"
            source: page.documentUrl
        }
    }
    Component {
        id: imageView
        Flickable {
            id: zoom
            objectName: "zoomableImage"
            contentWidth: Math.max(width, picture.width * picture.scale)
            contentHeight: Math.max(height, picture.height * picture.scale)
            clip: true
            Image {
                id: picture
                objectName: "documentImage"
                width: zoom.width
                height: zoom.height
                fillMode: Image.PreserveAspectFit
                transformOrigin: Item.TopLeft
                source: page.documentUrl
            }
            PinchHandler {
                target: picture
                minimumScale: 1
                maximumScale: 5
            }
            WheelHandler {
                acceptedModifiers: Qt.ControlModifier
                onWheel: event => picture.scale = Math.max(1, Math.min(5, picture.scale
                                                              * (event.angleDelta.y > 0 ? 1.1 : 0.9)))
            }
        }
    }
}
