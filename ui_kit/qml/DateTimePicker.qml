import QtQuick
import Brantel.Shell
import Brantel.Kit

// A day, then a time of it in steps of five minutes, inside the bounds; the moment picked goes
// to `onPicked`, and a day without a time inside the bounds goes as it is.
Item {
    id: picker
    visible: false

    // The day sheet opens on `initial`; the time list starts on the last time not after it.
    function pick(titleKey, earliest, latest, initial, onPicked) {
        picker.pickMoment({ titleKey: titleKey, earliest: earliest, latest: latest,
                            initial: initial }, onPicked)
    }
    // A moment from 1 January of the year before last up to now. The day picked goes at once, at
    // the time of `initial` (now when it is missing or later), then the time list starts on that
    // time of day and ends at the time it opens.
    function open(initial, onPicked) {
        const now = new Date()
        const start = initial && !isNaN(initial.getTime()) && initial <= now ? initial : now
        picker.pickMoment({ earliest: new Date(now.getFullYear() - 2, 0, 1), latest: now,
                            initial: start, handsDay: true, sameTimeOfDay: true, untilNow: true },
                           onPicked)
    }

    function pickMoment(o, onPicked) {
        Modals.openSheet(daySheet, {
            earliest: o.earliest, latest: o.latest, initial: o.initial,
            onPicked: day => {
                if (o.handsDay) {
                    const moment = new Date(day.getFullYear(), day.getMonth(), day.getDate(),
                                            o.initial.getHours(), o.initial.getMinutes())
                    onPicked(moment > o.latest ? o.latest : moment)
                }
                picker.pickTime(day, o, onPicked)
            }
        })
    }
    function pickTime(day, o, onPicked) {
        const minutesOf = at => at.getHours() * 60 + at.getMinutes()
        const latest = o.untilNow ? new Date() : o.latest
        const times = []
        let start = 0
        for (let minutes = 0; minutes < 24 * 60; minutes += 5) {
            const at = new Date(day.getFullYear(), day.getMonth(), day.getDate(),
                                Math.floor(minutes / 60), minutes % 60)
            if (at < new Date(o.earliest.getTime() - 5 * 60000) || at > latest)
                continue
            if (o.sameTimeOfDay ? minutesOf(at) <= minutesOf(o.initial) : at <= o.initial)
                start = times.length
            times.push({ at: at, text: String(at.getHours()).padStart(2, "0") + ":"
                                       + String(at.getMinutes()).padStart(2, "0") })
        }
        if (times.length === 0) {
            onPicked(day)
            return
        }
        // The list reports a text's index, so it is given the texts themselves.
        const texts = times.map(t => t.text)
        Pickers.showSearchableListPicker(texts, texts, index => {
            const t = times[index]
            if (t)
                onPicked(t.at)
        }, text => text, { titleKey: o.titleKey, initialIndex: start, openAtInitial: true })
    }

    Component {
        id: daySheet
        DatePickerSheet {}
    }
}
