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
    // As far in from the sides as the step's fields.
    leftPadding: AppTheme.spaceL
    rightPadding: AppTheme.spaceL
    readonly property real innerWidth: width - leftPadding - rightPadding

    Repeater {
        model: Kvkk.consentIds
        delegate: CheckBox {
            required property var modelData
            required property int index
            readonly property bool isInformationText: modelData === 6
            objectName: "kvkkConsentTile" + index
            width: root.innerWidth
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
        width: root.innerWidth
        leftPadding: 0
        rightPadding: 0
        reload: false
    }
}
