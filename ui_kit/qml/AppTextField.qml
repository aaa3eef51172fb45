import QtQuick
import Brantel.Shell
import Brantel.Kit

// Every text input of every form: a labelled box registered with its form under the label key.
// `kind` presets the formatter, keyboard and limits of the recurring inputs: "text",
// "multiline", "email", "phone", "iban", "taxNumber", "password", "money", "amount",
// "quantity", "unsignedQuantity", "percent", "decimalPercent", "plate", "noBlanks", "integer"
// (digits only).
Column {
    id: root
    property string labelKey
    property string labelText
    property string hintKey
    property string kind: "text"
    property var initialValue: undefined
    // The page's own text: when given it is the first text, and a reset empties the field.
    property var pageText: undefined
    property var validator: undefined
    property bool readOnly: false
    property bool enabled: true
    property bool obscureText: kind === "password"
    // The field checks its rule on every change, not only when the form is validated.
    property bool validatesWhileTyping: false
    // The message line keeps its room while there is no message, so that a message going away
    // moves nothing below it (a form whose messages show from the start and go as it fills).
    property bool keepsMessageRoom: false
    // The page's echo of an edit leaves the box as typed. A number does so: the page writes it
    // back in its own way ("1," as "1").
    property bool keepsTypedText: root.numberKinds[kind] === true
    // The counter under the box shows only with a maximum length (an IBAN's 34); a tax number's
    // eleven digits are its formatter's.
    property int maxLength: kind === "iban" ? 34 : -1
    // Line count of a one-line kind: 1, or 0 for no limit, where a long text wraps and the box
    // grows (the general field). A hidden text stays on one line.
    // A note's lines: from two to four, unless its page gives other counts.
    property int maxLines: kind === "text" ? 0 : (kind === "multiline" ? 4 : 1)
    property int minLines: 2
    readonly property bool wraps: !multiline && !obscureText && maxLines !== 1
    property int horizontalAlignment: TextInput.AlignLeft
    property Component suffix: null
    property Component prefix: null
    property alias field: state
    readonly property alias text: state.text
    readonly property bool multiline: kind === "multiline"
    signal changed(var value)
    signal tapped()
    signal submitted(string text)
    // While `tapped` runs for a character typed on a read-only field (a picker's): that text,
    // for the picker's search.
    property string typedToOpen: ""
    spacing: AppTheme.spaceXs

    readonly property var formatterOfKind: ({
        email: "email", phone: "digits,phone", iban: "iban", taxNumber: "digits,vknTckn", money: "money",
        amount: "amount", quantity: "quantity", unsignedQuantity: "unsignedQuantity",
        percent: "wholePercent", decimalPercent: "decimalPercent", plate: "plate",
        noBlanks: "noBlanks", integer: "digits"
    })
    readonly property var numberKinds: ({
        money: true, amount: true, quantity: true, unsignedQuantity: true, percent: true,
        decimalPercent: true, integer: true
    })
    readonly property var hintsOfKind: ({
        email: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase,
        phone: Qt.ImhDialableCharactersOnly, iban: Qt.ImhNoPredictiveText,
        taxNumber: Qt.ImhDigitsOnly, money: Qt.ImhFormattedNumbersOnly,
        amount: Qt.ImhFormattedNumbersOnly, quantity: Qt.ImhFormattedNumbersOnly,
        unsignedQuantity: Qt.ImhFormattedNumbersOnly, percent: Qt.ImhDigitsOnly,
        decimalPercent: Qt.ImhFormattedNumbersOnly, integer: Qt.ImhDigitsOnly,
        password: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
    })

    FormField {
        id: state
        name: root.labelKey
        initialValue: root.initialValue === undefined ? null : root.initialValue
        validator: root.validator
        formatter: root.formatterOfKind[root.kind] || ""
        keepsTypedText: root.keepsTypedText
        onChanged: value => {
            // A value from outside goes on to the page without touching the field.
            if (root.validatesWhileTyping && !state.isFollowing())
                state.validate()
            root.changed(value)
        }
        onShowText: shown => input.show(shown)
    }

    // A field that takes the focus (Tab walks to it) is scrolled into the view of the nearest
    // scrolling container, with a margin around it.
    function reveal() {
        KitFocus.reveal(root, AppTheme.spaceM)
    }

    function findForm() {
        for (let p = root.parent; p; p = p.parent)
            if (p.isAppForm === true)
                return p.helper
        return null
    }
    // Enter in a one-line field: the main action of the nearest form container that has one
    // (the form's own, its save bar's save, a step form's continue).
    function mainActionOf() {
        for (let p = root.parent; p; p = p.parent) {
            const action = p["mainAction"]
            if (typeof action === "function")
                return action
        }
        return null
    }
    function runMainAction() {
        const action = mainActionOf()
        if (action)
            action()
    }
    Component.onCompleted: {
        state.attach(findForm())
        state.start(pageText === undefined ? null : pageText)
    }

    TranslatedText {
        objectName: root.labelKey + "_label"
        width: root.width
        text: root.labelText.length > 0 ? root.labelText : qsTr(root.labelKey)
        font.weight: Font.Normal
        color: AppTheme.ink
    }
    Rectangle {
        id: box
        width: root.width
        // A note is minLines to maxLines lines high and scrolls inside beyond that.
        height: root.multiline
            ? Math.min(Math.max(editor.contentHeight, root.minLines * box.noteLine),
                       root.maxLines * box.noteLine)
              + AppTheme.s(16)
            : (root.wraps ? Math.max(AppTheme.s(48), line.contentHeight + AppTheme.s(24))
                          : AppTheme.s(48))
        radius: AppTheme.radiusM
        color: root.enabled ? AppTheme.surface : AppTheme.idleFill
        border.width: 1
        border.color: state.hasError ? AppTheme.errorInk
                                     : (line.activeFocus || editor.activeFocus ? AppTheme.primary
                                                                               : AppTheme.border)
        // The height of one line of the note, as the editor lays its lines out.
        readonly property real noteLine: editor.lineCount > 0
            ? editor.contentHeight / editor.lineCount : lines.height
        FontMetrics {
            id: lines
            font: editor.font
        }
        Row {
            id: boxRow
            anchors.fill: parent
            anchors.leftMargin: AppTheme.spaceM
            anchors.rightMargin: AppTheme.spaceS
            spacing: AppTheme.spaceXs
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                active: root.prefix !== null
                sourceComponent: root.prefix
            }
            Item {
                id: input
                width: boxRow.width - suffixLoader.width - (root.prefix ? AppTheme.s(28) : 0)
                height: boxRow.height
                property string previousText: ""
                property int previousCursor: 0
                property bool showing: false
                function show(shown) {
                    showing = true
                    if (root.multiline) {
                        if (editor.text !== shown) editor.text = shown
                    } else if (line.text !== shown) {
                        line.text = shown
                    }
                    previousText = shown
                    previousCursor = shown.length
                    showing = false
                }
                function edited(target) {
                    if (showing)
                        return
                    const result = state.edit(previousText, previousCursor, target.text,
                                              target.cursorPosition)
                    showing = true
                    if (target.text !== result.text)
                        target.text = result.text
                    target.cursorPosition = result.cursor
                    showing = false
                    previousText = result.text
                    previousCursor = result.cursor
                }
                TextInput {
                    id: line
                    objectName: root.labelKey + "_input"
                    visible: !root.multiline
                    // The whole box takes the click, not only the line of text in its middle.
                    height: parent.height
                    verticalAlignment: TextInput.AlignVCenter
                    width: parent.width
                    clip: true
                    wrapMode: root.wraps ? TextInput.WrapAtWordBoundaryOrAnywhere
                                         : TextInput.NoWrap
                    readOnly: root.readOnly
                    enabled: root.enabled
                    echoMode: root.obscureText ? TextInput.Password : TextInput.Normal
                    passwordCharacter: "•"
                    maximumLength: root.maxLength > 0 ? root.maxLength : 32767
                    horizontalAlignment: root.horizontalAlignment
                    inputMethodHints: root.hintsOfKind[root.kind] || Qt.ImhNone
                    cursorDelegate: Rectangle { width: 2; color: AppTheme.primary; visible: line.cursorVisible }
                    font.pixelSize: AppTheme.fontBody
                    font.weight: Font.Medium
                    color: AppTheme.ink
                    activeFocusOnTab: true
                    onActiveFocusChanged: {
                        if (!activeFocus)
                            return
                        root.reveal()
                        // A number is typed over, not after its shown decimals ("0,0000"). A
                        // click that gave the focus then places the cursor: select again after
                        // it, unless something was typed or selected meanwhile.
                        if (root.numberKinds[root.kind] !== true || root.readOnly)
                            return
                        line.selectAll()
                        const shown = line.text
                        Qt.callLater(() => {
                            if (line.activeFocus && line.text === shown
                                    && line.selectedText.length === 0)
                                line.selectAll()
                        })
                    }
                    onTextEdited: input.edited(line)
                    onAccepted: {
                        root.submitted(text)
                        root.runMainAction()
                    }
                    // Enter that runs a form's main action goes no further (the sheet around
                    // would run its own); without one it goes on once the line is accepted. A
                    // read-only field (a picker's) opens on Enter or Space as on a tap, and on a
                    // typed character, which the picker searches for.
                    Keys.onPressed: event => {
                        const enter = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                        if (!root.readOnly && enter && root.mainActionOf() !== null) {
                            event.accepted = true
                            root.submitted(text)
                            root.runMainAction()
                            return
                        }
                        if (!root.readOnly)
                            return
                        const shortcut = (event.modifiers
                                          & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) !== 0
                        const typed = !shortcut && event.key !== Qt.Key_Space
                            && event.text.length > 0 && event.text.charCodeAt(0) >= 32
                            && event.text.charCodeAt(0) !== 127
                        if (!enter && event.key !== Qt.Key_Space && !typed)
                            return
                        event.accepted = true
                        if (event.isAutoRepeat)
                            return
                        root.typedToOpen = typed ? event.text : ""
                        root.tapped()
                        root.typedToOpen = ""
                    }
                    Text {
                        anchors.fill: parent
                        visible: line.text.length === 0 && root.hintKey.length > 0
                        text: root.hintKey.length > 0 ? qsTr(root.hintKey) : ""
                        color: AppTheme.hint
                        font.pixelSize: AppTheme.fontCaption
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    // A picker's field takes the keyboard as it opens its picker, which then
                    // gives it back to this field.
                    MouseArea {
                        anchors.fill: parent
                        enabled: root.readOnly
                        onClicked: {
                            line.forceActiveFocus(Qt.MouseFocusReason)
                            root.tapped()
                        }
                    }
                }
                Flickable {
                    id: noteScroller
                    objectName: root.labelKey + "_scroller"
                    visible: root.multiline
                    y: AppTheme.s(8)
                    width: parent.width
                    height: parent.height - y
                    clip: true
                    interactive: contentHeight > height
                    boundsBehavior: Flickable.StopAtBounds
                    contentWidth: width
                    contentHeight: editor.height
                    // The line with the cursor stays in view as the text grows or the cursor moves.
                    function keepCursorInView() {
                        const r = editor.cursorRectangle
                        if (r.y < contentY)
                            contentY = r.y
                        else if (r.y + r.height > contentY + height)
                            contentY = r.y + r.height - height
                    }
                TextEdit {
                    id: editor
                    objectName: root.labelKey + "_editor"
                    width: noteScroller.width
                    // Down to the box's bottom, so a click below the last line still lands here.
                    height: Math.max(contentHeight, noteScroller.height)
                    onCursorRectangleChanged: noteScroller.keepCursorInView()
                    wrapMode: TextEdit.Wrap
                    readOnly: root.readOnly
                    enabled: root.enabled
                    font.pixelSize: AppTheme.fontBody
                    color: AppTheme.ink
                    activeFocusOnTab: true
                    onActiveFocusChanged: if (activeFocus) root.reveal()
                    onTextChanged: if (root.multiline) input.edited(editor)
                    // Enter makes a new line here; Tab leaves for the next field, not a tab sign.
                    // A read-only one is a picker: Enter or Space opens it, as a tap does.
                    Keys.onPressed: event => {
                        const opens = event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                            || event.key === Qt.Key_Space
                        if (root.readOnly && opens) {
                            event.accepted = true
                            if (!event.isAutoRepeat)
                                root.tapped()
                            return
                        }
                        const back = event.key === Qt.Key_Backtab
                            || (event.key === Qt.Key_Tab && (event.modifiers & Qt.ShiftModifier))
                        if (event.key !== Qt.Key_Tab && !back)
                            return
                        event.accepted = true
                        const next = editor.nextItemInFocusChain(!back)
                        if (next)
                            next.forceActiveFocus(Qt.TabFocusReason)
                    }
                }
                MouseArea {
                    width: editor.width
                    height: editor.height
                    enabled: root.readOnly
                    onClicked: {
                        editor.forceActiveFocus(Qt.MouseFocusReason)
                        root.tapped()
                    }
                }
                }
            }
            Loader {
                id: suffixLoader
                anchors.verticalCenter: parent.verticalCenter
                active: root.suffix !== null
                sourceComponent: root.suffix
                width: active && item ? item.implicitWidth : 0 // qmllint disable type
            }
        }
        TapHandler {
            enabled: !root.readOnly
            onTapped: root.tapped()
        }
    }
    Text {
        id: message
        objectName: root.labelKey + "_error"
        width: root.width
        visible: state.hasError
        text: state.errorText
        color: AppTheme.errorInk
        font.pixelSize: AppTheme.fontCaption
        wrapMode: Text.Wrap
    }
    Item {
        objectName: root.labelKey + "_messageRoom"
        visible: root.keepsMessageRoom && !state.hasError
        width: 1
        height: messageLine.implicitHeight
        // One line of the message, as tall as a one-line message is drawn.
        Text {
            id: messageLine
            visible: false
            text: " "
            font: message.font
        }
    }
    Text {
        objectName: root.labelKey + "_counter"
        anchors.right: parent.right
        visible: root.maxLength > 0
        text: state.text.length + "/" + root.maxLength
        color: AppTheme.muted
        font.pixelSize: AppTheme.fontCaption
    }
}
