import QtQuick
import QtQuick.Controls
import Brantel.Shell

Page {
    id: page
    objectName: "SplashPage"
    background: Rectangle { color: AppTheme.splashSurface }

    Image {
        anchors.centerIn: parent
        height: parent.height
        fillMode: Image.PreserveAspectFit
        source: "qrc:/brantel/assets/images/splash.png"
    }

    Component.onCompleted: Splash.startFromPage()
}
