import QtQuick
import QtQuick.Layouts
import Brantel.Shell
import Brantel.Kit
import Brantel.Session

// The other ways into the system from the login page: a new registration, the confirmation
// mail, a registration with a code and one without a company.
OptionsSheet {
    objectName: "signUpOptionsSheet"
    titleKey: "sign_up_tools"
    header: Component {
        RowLayout {
            width: parent ? parent.width : 0
            Text {
                Layout.leftMargin: AppTheme.spaceL
                Layout.fillWidth: true
                textFormat: Text.StyledText
                text: "Brantel <font color=\"" + AppTheme.accent + "\">One</font>"
                color: AppTheme.ink
                font.pixelSize: AppTheme.fontTitle
                font.weight: Font.Bold
            }
            Text {
                objectName: "signUpAppVersion"
                Layout.rightMargin: AppTheme.spaceL
                text: AppVersion.deviceAppVersion || ""
                color: AppTheme.muted
                font.pixelSize: AppTheme.fontBody
            }
        }
    }
    tiles: [
        { labelKey: "new_sign_up", glyph: Icons.glyph("person_add"), onPressed: () => Register.startRegister() },
        { labelKey: "resend_confirmation_mail", glyph: Icons.glyph("email"),
          onPressed: () => Register.openResendMailForm() },
        { labelKey: "register_with_code", glyph: Icons.glyph("verified_user"),
          onPressed: () => Register.startRegisterWithCode() },
        { labelKey: "register_without_company", glyph: Icons.glyph("person"),
          onPressed: () => Register.startRegisterWithoutCompany() }
    ]
}
