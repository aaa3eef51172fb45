import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Acts

// The act list on a page of its own, with the button that opens the form for a new act.
ListPageScaffold {
    id: page
    objectName: "ActListPage"
    addLabel: "new_act"
    onAdd: () => ActForms.openNew()

    StackView.onRemoved: screen.deactivate()

    ActListScreen {
        id: screen
        anchors.fill: parent
    }
}
