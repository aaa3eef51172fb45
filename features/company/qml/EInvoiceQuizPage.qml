import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Company

// The questions before the company applies for e-invoice registration: "already registered"
// is enough, otherwise both questions need a yes; then the request can go.
Rectangle {
    id: page
    objectName: "EInvoiceQuizPage"
    color: AppTheme.surface

    // A yes or no answer that bears a check mark while it is the given one.
    component AnswerButton: Rectangle {
        id: answer
        property string key
        property bool checked: false
        signal pressed()
        implicitWidth: answerRow.implicitWidth + 2 * AppTheme.spaceL
        implicitHeight: AppTheme.compactRowHeight
        radius: AppTheme.radiusM
        color: checked ? AppTheme.accent : AppTheme.idleFill
        Row {
            id: answerRow
            anchors.centerIn: parent
            spacing: AppTheme.spaceXs
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: answer.checked
                text: Icons.text("check")
                font.family: Icons.family
                font.pixelSize: AppTheme.fontLead
                color: AppTheme.inkOnPrimary
            }
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: answer.key
                color: answer.checked ? AppTheme.inkOnPrimary : AppTheme.ink
                font.weight: Font.DemiBold
            }
        }
        TapArea {
            anchors.fill: parent
            onTapped: answer.pressed()
        }
    }

    // A question that a yes answers; while it is not answered, "apply_now" leads to the FAQ.
    component Question: Column {
        id: question
        property string titleKey
        property string subtitleKey
        property bool selected: false
        property string name
        signal toggled()
        spacing: AppTheme.spaceS
        TranslatedText {
            width: question.width
            key: question.titleKey
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: AppTheme.fontLead
            font.weight: Font.DemiBold
        }
        TranslatedText {
            width: question.width
            key: question.subtitleKey
            horizontalAlignment: Text.AlignHCenter
            color: AppTheme.secondaryText
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: AppTheme.spaceM
            AnswerButton {
                objectName: question.name + "Yes"
                key: "yes"
                checked: question.selected
                onPressed: question.toggled()
            }
            AnswerButton {
                objectName: question.name + "ApplyNow"
                visible: !question.selected
                key: "apply_now"
                onPressed: EInvoiceQuiz.openFaq()
            }
        }
    }

    AppTopBar {
        id: topBar
        width: page.width
    }
    Flickable {
        anchors.top: topBar.bottom
        anchors.bottom: parent.bottom
        width: page.width
        // The top inset, and room for the apply button below.
        contentHeight: column.implicitHeight + 2 * AppTheme.spaceXl + AppTheme.controlHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: column
            x: AppTheme.spaceXl
            y: AppTheme.spaceXl
            width: page.width - 2 * x
            spacing: AppTheme.spaceXl
            TranslatedText {
                width: parent.width
                key: "e_invoice_quiz_title"
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: AppTheme.fontHeading
                font.weight: Font.Bold
            }
            TranslatedText {
                width: parent.width
                key: "e_invoice_quiz_is_already_registered_subtitle"
                horizontalAlignment: Text.AlignHCenter
                color: AppTheme.secondaryText
            }
            Column {
                width: parent.width
                spacing: AppTheme.spaceS
                TranslatedText {
                    width: parent.width
                    key: "e_invoice_quiz_is_already_registered"
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: AppTheme.fontLead
                    font.weight: Font.DemiBold
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: AppTheme.spaceM
                    AnswerButton {
                        objectName: "alreadyRegisteredYes"
                        key: "yes"
                        checked: EInvoiceQuiz.isAlreadyRegistered === true
                        onPressed: EInvoiceQuiz.answerAlreadyRegistered(true)
                    }
                    AnswerButton {
                        objectName: "alreadyRegisteredNo"
                        key: "no"
                        checked: EInvoiceQuiz.isAlreadyRegistered === false
                        onPressed: EInvoiceQuiz.answerAlreadyRegistered(false)
                    }
                }
            }
            Question {
                name: "firstQuestion"
                width: parent.width
                visible: EInvoiceQuiz.isAlreadyRegistered === false
                titleKey: "e_invoice_quiz_first"
                subtitleKey: "e_invoice_quiz_first_subtitle"
                selected: EInvoiceQuiz.isFirstSelected
                onToggled: EInvoiceQuiz.toggleFirst()
            }
            Question {
                name: "secondQuestion"
                width: parent.width
                visible: EInvoiceQuiz.isAlreadyRegistered === false
                titleKey: "e_invoice_quiz_second"
                subtitleKey: "e_invoice_quiz_second_subtitle"
                selected: EInvoiceQuiz.isSecondSelected
                onToggled: EInvoiceQuiz.toggleSecond()
            }
        }
    }
    AddActionButton {
        objectName: "applyToRegisterButton"
        visible: EInvoiceQuiz.isAllQuestionAnswered
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: AppTheme.spaceL
        label: "apply_to_register"
        usableWithoutCompany: true
        onPressed: () => EInvoiceQuiz.applyToRegister()
    }
}
