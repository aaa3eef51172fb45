import QtQuick
import Brantel.Shell
import Brantel.Kit

// The step timeline: a finished step shows a check, the current one an outlined dot, the rest
// a plain dot; each dot has its title under it.
Item {
    id: header
    objectName: "stepperProgressHeader"
    property int currentIndex: 0
    // Translation keys, one a step.
    property var titles: []
    // Indices of the steps marked as done.
    property var doneSteps: []
    readonly property real boxWidth: Math.min(Window.window ? Window.window.width : width, AppTheme.pageColumnMaxWidth) * 2 / 3
    readonly property real share: titles.length > 0 ? boxWidth / titles.length : boxWidth
    implicitWidth: boxWidth
    implicitHeight: AppTheme.s(48) + AppTheme.s(16)

    function dotState(i) {
        if (i < currentIndex && doneSteps.indexOf(i) >= 0)
            return "done"
        return i === currentIndex ? "current" : "idle"
    }

    Item {
        id: box
        width: header.boxWidth
        height: AppTheme.s(48)
        anchors.horizontalCenter: parent.horizontalCenter
        Repeater {
            model: Math.max(0, header.titles.length - 1)
            Rectangle {
                required property int index
                x: header.share * (index + 0.5)
                y: AppTheme.s(11) - height / 2
                width: header.share
                height: AppTheme.s(2)
                color: AppTheme.idleFill
            }
        }
        Repeater {
            model: header.titles
            Item {
                id: step
                required property int index
                required property var modelData
                objectName: "stepDot_" + index
                readonly property string dotState: header.dotState(index)
                x: header.share * index
                width: header.share
                height: box.height
                Item {
                    width: AppTheme.s(22)
                    height: AppTheme.s(22)
                    anchors.horizontalCenter: parent.horizontalCenter
                    Rectangle {
                        anchors.centerIn: parent
                        width: step.dotState === "done" ? AppTheme.s(16) : AppTheme.s(22)
                        height: width
                        radius: width / 2
                        color: step.dotState === "done" ? AppTheme.accent
                             : step.dotState === "current" ? AppTheme.surface : AppTheme.idleFill
                        border.color: step.dotState === "current" ? AppTheme.ink : AppTheme.surface
                        border.width: step.dotState === "current" ? AppTheme.s(2)
                                    : step.dotState === "idle" ? AppTheme.s(4) : 0
                        Text {
                            anchors.centerIn: parent
                            visible: step.dotState !== "idle"
                            text: step.dotState === "done" ? Icons.text("inbox") : Icons.text("send")
                            font.family: Icons.family
                            font.pixelSize: step.dotState === "done" ? AppTheme.s(10) : AppTheme.s(6)
                            color: step.dotState === "done" ? AppTheme.inkOnPrimary : AppTheme.ink
                        }
                    }
                }
                TranslatedText {
                    objectName: "stepTitle_" + step.index
                    y: AppTheme.s(26)
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    key: step.modelData
                    font.pixelSize: AppTheme.fontTiny
                    color: step.index === header.currentIndex ? AppTheme.ink : AppTheme.inactive
                    font.weight: step.index === header.currentIndex ? Font.DemiBold : Font.Normal
                }
            }
        }
    }
}
