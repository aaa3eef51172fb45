import QtQuick
import Brantel.Shell
import Brantel.Kit

// The rows of one section of a page that scrolls as a whole (the home page's last invoices):
// `itemCount` rows made by `itemBuilder`, laid out one under the other; the page places its
// empty state beside it. Over a list model (`model`) the rows follow the model's own changes,
// a row changed in place included.
Column {
    id: section
    objectName: "sliverItemList"
    property int itemCount: 0
    property var model: null
    property Component itemBuilder: null

    Repeater {
        objectName: "sliverItems"
        model: section.model !== null ? section.model : section.itemCount
        delegate: section.itemBuilder
    }
}
