import QtQuick
import Brantel.Shell
import Brantel.Kit

// The start and end date fields of a filter. The texts ("yyyy-MM-dd" or empty) are the page's;
// a pick may move the other end (spanDays apart when set).
Row {
    id: fields
    objectName: "dateRangeFields"
    property string startText
    property string endText
    // Days between the ends that a pick keeps; below 0 for none.
    property int spanDays: -1
    property var firstDate: undefined
    spacing: AppTheme.s(10)

    function setTexts(texts) {
        startText = texts.start
        endText = texts.end
        startField.field.setValueAsTyped(texts.start)
        endField.field.setValueAsTyped(texts.end)
    }
    function pickStart(date) {
        setTexts(Format.pickStart(startText, endText, date, spanDays))
    }
    function pickEnd(date) {
        setTexts(Format.pickEnd(startText, endText, date, spanDays))
    }
    function openPicker(bounds, onPicked) {
        return Modals.openSheet(Qt.resolvedUrl("DatePickerSheet.qml"), {
            earliest: bounds.earliest, latest: bounds.latest, initial: bounds.initial,
            onPicked: onPicked
        })
    }
    function openStartPicker() {
        return openPicker(Format.startPickerBounds(startText, endText, firstDate),
                          date => fields.pickStart(date))
    }
    function openEndPicker() {
        return openPicker(Format.endPickerBounds(startText, endText), date => fields.pickEnd(date))
    }

    AppTextField {
        id: startField
        objectName: "startDateField"
        width: (fields.width - fields.spacing) / 2
        labelKey: "start_date"
        hintKey: "start_date"
        readOnly: true
        pageText: fields.startText
        onTapped: fields.openStartPicker()
    }
    AppTextField {
        id: endField
        objectName: "endDateField"
        width: (fields.width - fields.spacing) / 2
        labelKey: "end_date"
        hintKey: "end_date"
        readOnly: true
        pageText: fields.endText
        onTapped: fields.openEndPicker()
    }
}
