import QtQuick
import Brantel.Shell
import Brantel.Kit

// The date-and-time picker of the references and the delivery: a day from 1 January of the
// year before last up to today, then a time of that day in steps of five minutes, up to now on
// today. Each step hands the local moment to `onPicked`.
Item {
    id: picker
    visible: false

    function open(initial, onPicked) {
        const now = new Date()
        const start = initial && !isNaN(initial.getTime()) && initial <= now ? initial : now
        Modals.openSheet(daySheet, {
            earliest: new Date(now.getFullYear() - 2, 0, 1),
            latest: now,
            initial: start,
            onPicked: day => {
                const moment = new Date(day.getFullYear(), day.getMonth(), day.getDate(),
                                        start.getHours(), start.getMinutes())
                onPicked(moment > now ? now : moment)
                picker.openTimes(day, start, onPicked)
            }
        })
    }
    function openTimes(day, chosen, onPicked) {
        const now = new Date()
        const today = day.getFullYear() === now.getFullYear() && day.getMonth() === now.getMonth()
                      && day.getDate() === now.getDate()
        const times = []
        let initial = 0
        for (let minutes = 0; minutes < 24 * 60; minutes += 5) {
            const h = Math.floor(minutes / 60)
            const m = minutes % 60
            if (today && (h > now.getHours() || (h === now.getHours() && m > now.getMinutes())))
                break
            if (h < chosen.getHours() || (h === chosen.getHours() && m <= chosen.getMinutes()))
                initial = times.length
            times.push({ hours: h, minutes: m,
                         text: String(h).padStart(2, "0") + ":" + String(m).padStart(2, "0") })
        }
        // The list reports a text's index, so it is given the texts themselves.
        const texts = times.map(t => t.text)
        Pickers.showSearchableListPicker(texts, texts, index => {
            const t = times[index]
            if (t)
                onPicked(new Date(day.getFullYear(), day.getMonth(), day.getDate(), t.hours,
                                  t.minutes))
        }, text => text, { initialIndex: initial })
    }

    Component {
        id: daySheet
        DatePickerSheet {}
    }
}
