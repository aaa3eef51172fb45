import QtQuick
import Brantel.Shell
import Brantel.Kit

// A sad face and a message, centred.
Column {
    id: root
    objectName: "emptyState"
    property string message: "no_data_found"
    spacing: AppTheme.s(10)
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        source: "qrc:/brantel/assets/icons/uzgun.svg"
        sourceSize.width: AppTheme.s(56)
        sourceSize.height: AppTheme.s(56)
    }
    TranslatedText {
        objectName: "emptyStateMessage"
        width: root.width
        horizontalAlignment: Text.AlignHCenter
        key: root.message
        font.weight: Font.DemiBold
        clip: true
    }
}
