import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The frame of a stock form page: its title, the stock fields over the given editor and the
// save bar; save runs only when the form is valid.
Rectangle {
    id: frame
    required property StockFormEditor editor
    signal save()
    color: AppTheme.surface

    // Fields turn red once touched or after a save was tried, not on opening.
    FormHelper { id: stockForm; name: "stock"; checksWhileEditing: true }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "stock_form_app_bar_title"
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: stockForm
        onSave: frame.save()

        Item {
            width: parent.width
            height: fields.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                helper: stockForm
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x
                StockFormFields {
                    id: fields
                    width: parent.width
                    editor: frame.editor
                    form: stockForm
                }
            }
        }
    }
}
