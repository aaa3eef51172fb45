import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Despatch

// The despatch information: the header (dates, scenario, type, template, currency with its rate,
// description), then the carrier, the shipment stages, the referenced documents and the
// transport equipment. A receiver without an e-despatch alias is warned about; it
// blocks nothing.
Column {
    id: step
    objectName: "OutgoingDespatchInformationStep"
    spacing: AppTheme.spaceM

    function indexed(texts) {
        return texts.map((text, i) => ({ i: i, text: text }))
    }
    function pickDateTime(titleKey, earliest, latest, initial, onPicked) {
        dateTime.pick(titleKey, earliest, latest, initial, onPicked)
    }

    DateTimePicker { id: dateTime; width: 0; height: 0 }

    TranslatedText {
        width: parent.width
        key: "despatch_information_form_title"
        font.pixelSize: AppTheme.fontLead
        font.weight: Font.DemiBold
    }
    Rectangle {
        objectName: "notEDespatchWarning"
        visible: !OutgoingDespatchPartyViewModel.isSelectedActEDespatchGibUser
        width: parent.width
        height: visible ? warning.implicitHeight + 2 * AppTheme.spaceS : 0
        radius: AppTheme.radiusM
        color: AppTheme.surface
        border.width: 1
        border.color: AppTheme.badge
        TranslatedText {
            id: warning
            anchors.centerIn: parent
            width: parent.width - 2 * AppTheme.spaceM
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            key: "selected_act_is_not_e_despatch"
            color: AppTheme.badge
            font.pixelSize: AppTheme.fontCaption
        }
    }
    FieldRow {
        AppTextField {
            labelKey: "despatch_issue_date"
            readOnly: true
            initialValue: OutgoingDespatchViewModel.issueDateText
            validator: Rules.requiredText()
            onTapped: step.pickDateTime("despatch_issue_date",
                                        OutgoingDespatchViewModel.earliestIssueDate(), new Date(),
                                        OutgoingDespatchViewModel.issueDateValue(),
                                        at => OutgoingDespatchViewModel.pickIssueDate(at))
        }
        AppTextField {
            labelKey: "despatch_actual_date"
            readOnly: true
            initialValue: OutgoingDespatchViewModel.actualDateText
            validator: Rules.requiredText()
            onTapped: step.pickDateTime("despatch_actual_date",
                                        OutgoingDespatchViewModel.issueDateValue(),
                                        new Date(2100, 11, 31, 23, 59, 59),
                                        OutgoingDespatchViewModel.actualDateValue(),
                                        at => OutgoingDespatchViewModel.pickActualDate(at))
        }
    }
    FieldRow {
        DropdownField {
            labelKey: "despatch_scenario"
            items: DespatchPages.scenarioChoices
            itemText: item => qsTr(item.key)
            initialValue: OutgoingDespatchViewModel.scenarioKey.length > 0
                          ? qsTr(OutgoingDespatchViewModel.scenarioKey) : ""
            onChosen: item => OutgoingDespatchViewModel.chooseScenario(item.value)
        }
        DropdownField {
            labelKey: "despatch_type"
            items: DespatchPages.typeChoices
            itemText: item => qsTr(item.key)
            initialValue: OutgoingDespatchViewModel.typeKey.length > 0
                          ? qsTr(OutgoingDespatchViewModel.typeKey) : ""
            onChosen: item => OutgoingDespatchViewModel.chooseType(item.value)
        }
    }
    DropdownField {
        width: parent.width
        labelKey: "despatch_template"
        items: step.indexed(OutgoingDespatchViewModel.templateNames)
        itemText: item => item.text
        initialValue: OutgoingDespatchViewModel.templateName
        onChosen: item => OutgoingDespatchViewModel.chooseTemplate(item.i)
    }
    FieldRow {
        DropdownField {
            labelKey: "despatch_currency"
            items: step.indexed(OutgoingDespatchViewModel.currencyNames)
            itemText: item => item.text
            initialValue: OutgoingDespatchViewModel.currencyName
            onChosen: item => OutgoingDespatchViewModel.chooseCurrency(item.i)
        }
        AppTextField {
            visible: OutgoingDespatchViewModel.showsExchangeRate
            labelKey: "despatch_exchange_rate"
            kind: "amount"
            initialValue: OutgoingDespatchViewModel.exchangeRateText
            validator: OutgoingDespatchViewModel.showsExchangeRate ? Rules.requiredText()
                                                                   : undefined
            onChanged: value => OutgoingDespatchViewModel.setExchangeRateText(value)
        }
    }
    AppTextField {
        width: parent.width
        kind: "multiline"
        labelKey: "despatch_description"
        initialValue: OutgoingDespatchViewModel.description
        onChanged: value => OutgoingDespatchViewModel.description = value || ""
        suffix: Component {
            AppIconButton {
                objectName: "select_despatch_note"
                glyph: Icons.glyph("description")
                onClicked: {
                    QuickDespatchNoteViewModel.searchText = ""
                    Modals.openSheet(Qt.resolvedUrl("QuickDespatchNoteSheet.qml"),
                                     { onPicked: index => OutgoingDespatchViewModel.pickNote(index) })
                }
            }
        }
    }

    HorizontalRule { width: parent.width }
    DespatchCarrierSection { width: parent.width }
    HorizontalRule { width: parent.width }
    DespatchShipmentSection { width: parent.width }
    HorizontalRule { width: parent.width }
    DespatchDocRefSection { width: parent.width }
    HorizontalRule { width: parent.width }
    DespatchTransportSection { width: parent.width }
}
