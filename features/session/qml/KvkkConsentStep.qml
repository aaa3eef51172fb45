pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// The registration's consent step: one tick per consent of the service, then the links to
// their texts. The ticks live in the consent view model, so they outlast the step.
Column {
    id: root
    objectName: "kvkkConsentStep"
    spacing: AppTheme.spaceS

    Repeater {
        model: Kvkk.consentIds
        delegate: CheckBox {
            required property var modelData
            required property int index
            readonly property bool isInformationText: modelData === 6
            objectName: "kvkkConsentTile" + index
            width: root.width
            text: qsTr(isInformationText ? "one_kvkk" : "one_responsibility")
            checked: isInformationText ? Kvkk.isKvkkApproved : Kvkk.isResponsibilityApproved
            onToggled: {
                if (isInformationText)
                    Kvkk.isKvkkApproved = checked
                else
                    Kvkk.isResponsibilityApproved = checked
            }
        }
    }

    KvkkConsentLinks {
        width: root.width
        reload: false
    }
}
