import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Stock

// The frame of a price form page: its title, the price fields over the given editor and the
// save bar; save runs only when the form is valid.
Rectangle {
    id: frame
    required property StockPriceEditor editor
    signal save()
    color: AppTheme.surface

    FormHelper { id: priceForm; name: "stock_price" }

    AppTopBar {
        id: topBar
        width: parent.width
        title: "stock_price_form_app_bar_title"
    }
    RequiredFieldsForm {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        form: priceForm
        onSave: frame.save()

        Item {
            width: parent.width
            height: fields.implicitHeight + 2 * AppTheme.spaceL
            AppForm {
                helper: priceForm
                x: AppTheme.spaceL
                y: AppTheme.spaceL
                width: parent.width - 2 * x
                StockPriceInfoSheet {
                    id: fields
                    width: parent.width
                    editor: frame.editor
                    form: priceForm
                }
            }
        }
    }
}
