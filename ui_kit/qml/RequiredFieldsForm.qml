import QtQuick
import Brantel.Shell
import Brantel.Kit

// A form page body over the save bar: save runs only when every field of the form is valid,
// else it says which fields are missing.
Item {
    id: frame
    objectName: "requiredFieldsForm"
    default property alias body: content.data
    property FormHelper form
    property Component bottomContent: null
    signal save()
    // Enter in a field of the form saves as the save button does.
    readonly property var mainAction: () => saveBar.pressSave()

    function trySave() {
        if (form && !form.validate()) {
            Messages.showInfoText(qsTr("required_fields_error"))
            return
        }
        save()
    }

    Flickable {
        id: scroller
        anchors.top: parent.top
        anchors.bottom: bottomHolder.top
        width: frame.width
        contentWidth: width
        contentHeight: content.childrenRect.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Item {
            id: content
            width: scroller.width
            height: childrenRect.height
        }
    }
    Column {
        id: bottomHolder
        anchors.bottom: parent.bottom
        width: frame.width
        Loader {
            width: parent.width
            active: frame.bottomContent !== null
            sourceComponent: frame.bottomContent
        }
        SaveCancelBar {
            id: saveBar
            width: parent.width
            onSave: frame.trySave()
        }
    }
}
