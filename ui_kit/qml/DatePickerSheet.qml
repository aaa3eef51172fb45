import QtQuick
import Brantel.Shell
import QtQuick.Controls
import Brantel.Kit

// Picks one day between two dates; cancel changes nothing.
Item {
    id: sheet
    objectName: "datePickerSheet"
    property var route
    property date earliest
    property date latest
    property date initial
    property var onPicked: null
    property int shownYear: initial.getFullYear()
    property int shownMonth: initial.getMonth()
    property date chosen: initial
    implicitHeight: column.implicitHeight + AppTheme.s(32)

    function dayNumber(d) { return d.getFullYear() * 10000 + d.getMonth() * 100 + d.getDate() }
    function allowed(d) { return dayNumber(d) >= dayNumber(earliest) && dayNumber(d) <= dayNumber(latest) }
    function shiftMonth(step) {
        let month = shownMonth + step
        let year = shownYear
        if (month < 0) { month = 11; --year }
        if (month > 11) { month = 0; ++year }
        shownMonth = month
        shownYear = year
    }

    Column {
        id: column
        x: AppTheme.s(16)
        y: AppTheme.s(16)
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceS
        Row {
            width: parent.width
            AppIconButton { objectName: "previousMonth"; glyph: Icons.glyph("chevron_left"); unthrottled: true; onClicked: sheet.shiftMonth(-1) }
            Text {
                objectName: "shownMonth"
                width: parent.width - 2 * AppTheme.s(40)
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                text: Format.monthTitle(sheet.shownYear, sheet.shownMonth + 1)
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontBody
                font.weight: Font.DemiBold
            }
            AppIconButton { objectName: "nextMonth"; glyph: Icons.glyph("chevron_right"); unthrottled: true; onClicked: sheet.shiftMonth(1) }
        }
        DayOfWeekRow {
            id: weekdays
            objectName: "weekdayNames"
            width: parent.width
            locale: grid.locale // qmllint disable type
            // Names only: no stop of the Tab chain.
            focusPolicy: Qt.NoFocus
            activeFocusOnTab: false
            // Each name stands over its column of days.
            spacing: grid.spacing
            leftPadding: grid.leftPadding
            rightPadding: grid.rightPadding
            delegate: Text {
                required property string shortName
                width: (weekdays.availableWidth - 6 * weekdays.spacing) / 7
                horizontalAlignment: Text.AlignHCenter
                text: shortName
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontCaption
            }
        }
        MonthGrid {
            id: grid
            width: parent.width
            // The language's locale: its weeks start on its own first day, as its weekday names.
            locale: Qt.locale(Format.localeName()) // qmllint disable type
            // Its days are the stops, each with its ring; the grid itself is none.
            focusPolicy: Qt.NoFocus
            activeFocusOnTab: false
            // The grid sizes its days from its own height, so it cannot take its height from them.
            height: 6 * AppTheme.s(36) + 5 * spacing
            month: sheet.shownMonth
            year: sheet.shownYear
            delegate: Rectangle {
                id: day
                required property var model
                readonly property bool inRange: sheet.allowed(model.date)
                objectName: "day_" + Qt.formatDate(model.date, "yyyy-MM-dd")
                implicitHeight: AppTheme.s(36)
                radius: height / 2
                color: sheet.dayNumber(model.date) === sheet.dayNumber(sheet.chosen) ? AppTheme.accent
                                                                                     : "transparent"
                opacity: model.month === grid.month ? (inRange ? 1 : 0.3) : 0
                Text {
                    anchors.centerIn: parent
                    text: day.model.day
                    color: AppTheme.ink
                    font.pixelSize: AppTheme.fontBody
                }
                TapArea {
                    anchors.fill: parent
                    enabled: day.inRange && day.model.month === grid.month
                    onTapped: sheet.chosen = day.model.date
                }
            }
        }
        Row {
            anchors.right: parent.right
            AppTextButton {
                objectName: "datePickerCancel"
                key: "cancel"
                onClicked: Modals.close(sheet.route)
            }
            AppTextButton {
                objectName: "datePickerOk"
                key: "okey"
                onClicked: {
                    const picked = sheet.chosen
                    Modals.close(sheet.route)
                    if (sheet.onPicked)
                        sheet.onPicked(picked)
                }
            }
        }
    }
}
