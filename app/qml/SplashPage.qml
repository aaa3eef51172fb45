import QtQuick
import QtQuick.Controls
import Brantel.Shell

Page {
    objectName: "SplashPage"
    background: Rectangle { color: AppTheme.splashSurface }

    Image {
        anchors.centerIn: parent
        height: parent.height
        fillMode: Image.PreserveAspectFit
        source: "qrc:/brantel/assets/images/splash.png"
    }

    UpdateDialog {}

    Component.onCompleted: Splash.startFromPage()
}
