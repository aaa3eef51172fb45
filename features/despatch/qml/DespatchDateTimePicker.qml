import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// A day, then a time of it in steps of five minutes, inside the bounds.
Item {
    id: picker

    function pick(titleKey, earliest, latest, initial, onPicked) {
        Modals.openSheet(datePicker, {
            earliest: earliest, latest: latest, initial: initial,
            onPicked: day => picker.pickTime(titleKey, day, earliest, latest, initial, onPicked)
        })
    }
    function pickTime(titleKey, day, earliest, latest, initial, onPicked) {
        const times = []
        let start = 0
        for (let minutes = 0; minutes < 24 * 60; minutes += 5) {
            const at = new Date(day.getFullYear(), day.getMonth(), day.getDate(),
                                Math.floor(minutes / 60), minutes % 60)
            if (at < new Date(earliest.getTime() - 5 * 60000) || at > latest)
                continue
            if (at <= initial)
                start = times.length
            times.push({ at: at, text: String(at.getHours()).padStart(2, "0") + ":"
                                       + String(at.getMinutes()).padStart(2, "0") })
        }
        if (times.length === 0) {
            onPicked(day)
            return
        }
        Pickers.showSearchableListPicker(times, Pickers.mapToStrings(times, t => t.text),
                                         index => onPicked(times[index].at), t => t.text,
                                         { titleKey: titleKey, initialIndex: start })
    }

    Component {
        id: datePicker
        DatePickerSheet {}
    }
}
