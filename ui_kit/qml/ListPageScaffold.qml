import QtQuick
import QtQuick.Controls
import Brantel.Shell
import Brantel.Kit

// The frame of most list pages: the top bar, the body, the add button when the page has an
// add action, and the page's first load.
Rectangle {
    id: scaffold
    default property alias body: bodyHolder.data
    property string title
    property string addLabel
    property var onAdd: null
    property bool showMore: false
    property int moreGlyph: Icons.glyph("more_vert")
    property url moreSource
    property var onMore: null
    // How far the add button reaches up from the bottom, with a gap: a list in the body keeps
    // this much room below its last row (PagedListView finds it), so no row ends under it.
    // Beside the column the button covers nothing and the list needs no room.
    readonly property real floatingButtonRoom: addButton.visible && !addButton.besideColumn
                                               ? addButton.height + 2 * AppTheme.spaceL : 0
    color: AppTheme.surface

    // When the page's first load runs: half a second after the page starts (and not at all
    // when the page is taken off the stack or ends sooner), as the page starts, or never,
    // for a page whose opener has loaded what it shows.
    enum Start { Delayed, Immediate, NoLoad }
    property int firstLoadStart: ListPageScaffold.Delayed
    // A page that loads its list itself handles this.
    signal firstLoad()
    // Set once the first load has run: a list that loads more as it is scrolled listens from
    // then on.
    readonly property bool firstLoadStarted: lifecycle.firstLoadStarted

    PageLifecycle {
        id: lifecycle
        objectName: "pageLifecycle"
        immediate: scaffold.firstLoadStart === ListPageScaffold.Immediate
        firstLoadDelay: scaffold.firstLoadStart === ListPageScaffold.NoLoad ? -1 : 500
        onFirstLoad: scaffold.firstLoad()
    }
    // Taken off the page stack (it is deleted later); a page only covered by another stays.
    StackView.onRemoved: lifecycle.deactivate()
    Component.onDestruction: lifecycle.end()

    AppTopBar {
        id: topBar
        width: scaffold.width
        title: scaffold.title
        showMore: scaffold.showMore
        moreGlyph: scaffold.moreGlyph
        moreSource: scaffold.moreSource
        onMore: scaffold.onMore
    }
    Item {
        id: bodyHolder
        objectName: "scaffoldBody"
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: scaffold.width
    }
    AddActionButton {
        id: addButton
        visible: scaffold.onAdd !== null
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: AppTheme.spaceL
        anchors.rightMargin: cornerMargin
        label: scaffold.addLabel
        onPressed: scaffold.onAdd
    }
}
