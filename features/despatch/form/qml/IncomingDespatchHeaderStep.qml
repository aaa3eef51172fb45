import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The incoming despatch's header: its dates, scenario and type, the number the sender gave
// it, the currency with its rate; then the referenced documents and the trailer plates.
Column {
    id: step
    objectName: "IncomingDespatchHeaderStep"
    spacing: AppTheme.spaceM

    function indexed(texts) {
        return texts.map((text, i) => ({ i: i, text: text }))
    }
    function pickDateTime(titleKey, initial, onPicked) {
        dateTime.pick(titleKey, IncomingDespatchViewModel.earliestDate(), new Date(), initial,
                      onPicked)
    }

    DateTimePicker { id: dateTime; width: 0; height: 0 }

    TranslatedText {
        width: parent.width
        key: "despatch_information_form_title"
        font.pixelSize: AppTheme.fontLead
        font.weight: Font.DemiBold
    }
    FieldRow {
        AppTextField {
            labelKey: "despatch_issue_date"
            readOnly: true
            initialValue: IncomingDespatchViewModel.issueDateText
            validator: Rules.requiredText()
            onTapped: step.pickDateTime("despatch_issue_date",
                                        IncomingDespatchViewModel.issueDateValue(),
                                        at => IncomingDespatchViewModel.pickIssueDate(at))
        }
        AppTextField {
            labelKey: "despatch_actual_date"
            readOnly: true
            initialValue: IncomingDespatchViewModel.actualDateText
            validator: Rules.requiredText()
            onTapped: step.pickDateTime("despatch_actual_date",
                                        IncomingDespatchViewModel.actualDateValue(),
                                        at => IncomingDespatchViewModel.pickActualDate(at))
        }
    }
    FieldRow {
        DropdownField {
            labelKey: "despatch_scenario"
            items: DespatchPages.scenarioChoices
            itemText: item => qsTr(item.key)
            initialValue: IncomingDespatchViewModel.scenarioKey.length > 0
                          ? qsTr(IncomingDespatchViewModel.scenarioKey) : ""
            onChosen: item => IncomingDespatchViewModel.chooseScenario(item.value)
        }
        DropdownField {
            labelKey: "despatch_type"
            items: DespatchPages.typeChoices
            itemText: item => qsTr(item.key)
            initialValue: IncomingDespatchViewModel.typeKey.length > 0
                          ? qsTr(IncomingDespatchViewModel.typeKey) : ""
            onChosen: item => IncomingDespatchViewModel.chooseType(item.value)
        }
    }
    AppTextField {
        width: parent.width
        labelKey: "despatch_doc_no"
        initialValue: IncomingDespatchViewModel.docNo
        validator: Rules.requiredText()
        onChanged: value => IncomingDespatchViewModel.docNo = value || ""
    }
    FieldRow {
        DropdownField {
            labelKey: "despatch_currency"
            items: step.indexed(IncomingDespatchViewModel.currencyNames)
            itemText: item => item.text
            initialValue: IncomingDespatchViewModel.currencyName
            onChosen: item => IncomingDespatchViewModel.chooseCurrency(item.i)
        }
        AppTextField {
            visible: IncomingDespatchViewModel.showsExchangeRate
            labelKey: "despatch_exchange_rate"
            kind: "amount"
            initialValue: IncomingDespatchViewModel.exchangeRateText
            validator: IncomingDespatchViewModel.showsExchangeRate ? Rules.requiredText()
                                                                   : undefined
            onChanged: value => IncomingDespatchViewModel.setExchangeRateText(value)
        }
    }

    HorizontalRule { width: parent.width }
    IncomingDespatchRefsTransportPanel {
        id: entries
        width: parent.width
    }

    // The step's add button: the complete entry forms applied.
    function applyEntries() {
        entries.applyEntries()
    }
}
