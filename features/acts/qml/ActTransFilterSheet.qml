import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company
import Brantel.Acts

// The statement's source kind and custom days. A source kind picked is kept at once (also
// after "cancel", for the next load); "apply" switches to the custom days and reloads.
SheetScaffold {
    id: sheet
    objectName: "actTransFilterSheet"
    implicitHeight: column.implicitHeight + 2 * AppTheme.spaceL

    FormHelper { id: form; name: "act_trans_filter" }

    function sourceKey(value) {
        for (const source of ActTransactions.rootSources)
            if (source.value === value)
                return source.key
        return ""
    }
    function apply() {
        ActTransactions.applyFilterSheet(dates.startText, dates.endText)
    }

    acceptAction: () => actions.pressApply()

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: sheet.width - 2 * x
        spacing: AppTheme.spaceM
        TranslatedText {
            width: parent.width
            key: "act_transactions"
            font.pixelSize: AppTheme.fontTitle
            font.weight: Font.Bold
        }
        AppForm {
            helper: form
            width: parent.width
            DropdownField {
                objectName: "actTransRootSource"
                width: parent.width
                labelKey: "root_source"
                items: ActTransactions.rootSources
                itemText: item => qsTr(item.key)
                initialValue: ActTransactions.rootSource === undefined
                              ? "" : qsTr(sheet.sourceKey(ActTransactions.rootSource))
                onClear: () => ActTransactions.setRootSource(-1)
                onChosen: item => {
                    if (item)
                        ActTransactions.setRootSource(item.value)
                }
            }
        }
        DateRangeFields {
            id: dates
            width: parent.width
            startText: ActTransactions.startText
            endText: ActTransactions.endText
        }
        TranslatedText {
            width: parent.width
            key: "filter_info_text_1"
            wrapMode: Text.WordWrap
            color: AppTheme.secondaryText
            font.pixelSize: AppTheme.fontCaption
        }
        SheetActionRow {
            id: actions
            width: parent.width
            onCancel: sheet.route.close()
            onApply: sheet.apply()
        }
    }
}
