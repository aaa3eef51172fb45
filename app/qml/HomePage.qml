import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Brantel.Shell
import Brantel.Kit
import Brantel.Session
import Brantel.Company
import Brantel.Stock

// The landing page after login.
Page {
    objectName: "HomePage"
    // The consents not yet given are asked as soon as home opens.
    Component.onCompleted: KvkkScreens.startHomeConsentCheck()
    background: Rectangle { color: AppTheme.surface }

    header: ToolBar {
        background: Rectangle { color: AppTheme.surface }
        RowLayout {
            anchors.fill: parent
            // With more than one company the title is the company switch.
            Item {
                Layout.leftMargin: AppTheme.fixed.spaceL
                Layout.fillWidth: true
                Layout.preferredHeight: companySwitch.implicitHeight
                visible: Company.companyCount > 1
                CompanySwitchButton {
                    id: companySwitch
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Label {
                Layout.leftMargin: AppTheme.fixed.spaceL
                Layout.fillWidth: true
                visible: Company.companyCount <= 1
                text: "BrantelOne"
                font.bold: true
                font.pixelSize: AppTheme.fontTitle
                color: AppTheme.ink
            }
            ToolButton {
                objectName: "profileButton"
                text: qsTr("profile_form_title")
                onClicked: Profile.openProfile()
            }
            ToolButton {
                objectName: "logoutButton"
                text: qsTr("logout")
                onClicked: Auth.signOut()
            }
        }
    }

    Label {
        id: welcome
        anchors.centerIn: parent
        text: qsTr("welcome")
        font.pixelSize: AppTheme.fontHeading
        color: AppTheme.ink
    }

    // Until the dashboard and its side menu come: the company pages reachable from here.
    Flow {
        anchors.top: welcome.bottom
        anchors.topMargin: AppTheme.fixed.spaceL
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, parent.width - 2 * AppTheme.fixed.spaceL)
        spacing: AppTheme.fixed.spaceM
        ToolButton {
            objectName: "homeCompaniesButton"
            text: qsTr("company_list")
            onClicked: Navigator.pushNamed("/companies")
        }
        ToolButton {
            objectName: "homeAddressesButton"
            visible: Company.currentCompanyId.length > 0
            text: qsTr("addresses")
            onClicked: CompanyAddresses.openListForCompany(Company.currentCompanyId)
        }
        ToolButton {
            objectName: "homeDocTemplatesButton"
            visible: Company.currentCompanyId.length > 0
            text: qsTr("company_doc_templates")
            onClicked: CompanyDocTemplates.openListForCompany(Company.currentCompanyId)
        }
        ToolButton {
            objectName: "homeUsersButton"
            text: qsTr("users")
            onClicked: CompanyUsers.openCompanyUsers(Company.currentCompanyId)
        }
        ToolButton {
            objectName: "homeActsButton"
            visible: Company.currentCompanyId.length > 0
            text: qsTr("act_list")
            onClicked: Navigator.pushNamed("/act-list")
        }
        ToolButton {
            objectName: "homeEInvoiceButton"
            text: qsTr("e_invoice_quiz_title")
            onClicked: Navigator.pushNamed("/e-invoice-quiz")
        }
        ToolButton {
            objectName: "homeSettingsButton"
            text: qsTr("modules")
            onClicked: Navigator.pushNamed("/settings")
        }
        ToolButton {
            objectName: "homeAppSettingsButton"
            text: qsTr("settings")
            onClicked: AppSettingsPageModel.open()
        }
        ToolButton {
            objectName: "homeStockButton"
            visible: Company.currentCompanyId.length > 0
            text: qsTr("stock_list")
            onClicked: Stocks.openList()
        }
        ToolButton {
            objectName: "homeSupportButton"
            text: qsTr("support")
            onClicked: Navigator.pushNamed("/support")
        }
    }
}
