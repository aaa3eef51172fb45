import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit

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

    // Holds the app while its version is below the lowest one the backend accepts: the app's
    // alert dialog with one button, which opens the web site and leaves it open; nothing
    // else closes it.
    function showUpdateDialog() {
        const route = Modals.confirm({
            titleKey: "update_required",
            contentKey: "update_required_desc",
            okKey: "update_version",
            showCancel: false,
            keepOpen: true,
            callback: confirmed => { if (confirmed) AppVersion.openUpdatePage() }
        }, false)
        route.closesOnBack = false
    }
    Connections {
        target: AppVersion
        function onUpdateDialogVisibleChanged() {
            if (AppVersion.updateDialogVisible)
                page.showUpdateDialog()
        }
    }

    Component.onCompleted: Splash.startFromPage()
}
