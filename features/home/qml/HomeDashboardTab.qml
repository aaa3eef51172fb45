import QtQuick
import Brantel.Shell
import Brantel.Kit
import Brantel.Session
import Brantel.Company
import Brantel.Home

// The home tab: the cards of what waits, the balance, and the last outgoing invoices. The
// dashboard loads half a second after the tab first shows; pulling down loads it again.
Flickable {
    id: tab
    objectName: "HomeDashboardTab"
    // Room below the last row for the floating "new" button, so that no amount stays under it.
    contentHeight: column.implicitHeight + AppTheme.spaceXxl + AppTheme.controlHeight + AppTheme.spaceL
    clip: true
    boundsBehavior: Flickable.DragOverBounds
    onDragEnded: if (contentY < -AppTheme.pullToReload) Home.start()

    PreciseTimer {
        // Half a second from when home began to be made: its own build is part of the wait.
        interval: Math.max(0, 500 - Navigator.pageMakingMs())
        running: true
        onTriggered: Home.start()
    }

    Column {
        id: column
        x: AppTheme.spaceL
        y: AppTheme.spaceL
        width: tab.width - 2 * x
        spacing: AppTheme.spaceM

        StatusCard {
            objectName: "eInvoiceRegistrationCard"
            width: parent.width
            visible: EInvoiceQuiz.showInvoiceRegistrationInfo
            tint: AppTheme.action
            text: qsTr("not_registered_to_e_invoice")
            trailing: Home.registrationStatusLabel.length > 0 ? qsTr(Home.registrationStatusLabel) : ""
            onPressed: () => { if (Home.registrationNotStarted) Navigator.pushNamed("/e-invoice-quiz") }
        }
        AccountSummaryCard { width: parent.width }
        StatusCard {
            objectName: "emailNotConfirmedCard"
            width: parent.width
            visible: !UserStore.isEmailConfirmed
            text: qsTr("email_not_confirmed")
            onPressed: () => Home.openResendMailSheet()
        }
        StatusCard {
            objectName: "noCompaniesCard"
            width: parent.width
            visible: CompanyStore.currentCompanyId.length === 0
            text: qsTr("no_companies")
            arrow: true
            onPressed: () => Navigator.pushNamed("/company-form")
        }
        DashboardTotals {
            width: parent.width
            visible: Home.showCompanyBalance
        }
        StatusCard {
            objectName: "quickInvoiceActionsCard"
            width: parent.width
            visible: Home.totalQuickInvoiceActionsCount > 0
            text: qsTr("quick_invoice_actions_tab").replace("@COUNT", Home.totalQuickInvoiceActionsCount)
            onPressed: () => Home.showQuickInvoiceActionsSheet()
        }
        StatusCard {
            objectName: "quickMarketplaceCard"
            width: parent.width
            visible: Home.notInvoicedMarketplaceOrderCount > 0
            tint: AppTheme.action
            text: qsTr("quick_marketplace_actions_tab").replace("@COUNT", Home.notInvoicedMarketplaceOrderCount)
            onPressed: () => Navigator.pushNamed("/quick-marketplace")
        }

        // The last transactions, with the link to the outgoing tab.
        Item {
            width: parent.width
            height: AppTheme.homeSectionHeaderHeight
            TranslatedText {
                anchors.verticalCenter: parent.verticalCenter
                key: "last_transactions"
                font.pixelSize: AppTheme.fontLead
                font.weight: Font.Bold
            }
            PressScaleButton {
                objectName: "lastTransactionsAll"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: allRow.implicitWidth
                height: allRow.implicitHeight
                onPressed: () => Home.showTab(1, true)
                Row {
                    id: allRow
                    spacing: AppTheme.spaceXs
                    TranslatedText { key: "all"; color: AppTheme.action }
                    Text {
                        text: Icons.text("arrow_forward")
                        font.family: Icons.family
                        font.pixelSize: AppTheme.fontLead
                        color: AppTheme.action
                    }
                }
            }
        }
        SliverItemList {
            width: column.width
            visible: Home.lastTransactions.count > 0
            spacing: column.spacing
            model: Home.lastTransactions
            itemBuilder: Component {
                Rectangle {
                    id: invoiceRow
                    required property int index
                    required property var row
                    objectName: "lastTransaction_" + index
                    width: column.width
                    height: AppTheme.lastTransactionRowHeight
                    radius: AppTheme.radiusM
                    border.color: AppTheme.border
                    // The receiver and the date on the left; the amount and the status on the right.
                    Column {
                        x: AppTheme.spaceM
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 3 * AppTheme.spaceM - amountColumn.width
                        spacing: AppTheme.spaceXxs
                        Text {
                            width: parent.width
                            text: invoiceRow.row.actName
                            elide: Text.ElideRight
                            font.weight: Font.DemiBold
                            color: AppTheme.ink
                        }
                        Text {
                            objectName: "lastTransactionDate"
                            width: parent.width
                            elide: Text.ElideRight
                            text: invoiceRow.row.dateText
                            color: AppTheme.secondaryText
                            font.pixelSize: AppTheme.fontCaption
                        }
                    }
                    Column {
                        id: amountColumn
                        anchors.right: parent.right
                        anchors.rightMargin: AppTheme.spaceM
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: AppTheme.spaceXxs
                        AmountText {
                            objectName: "lastTransactionAmount"
                            anchors.right: parent.right
                            amount: invoiceRow.row.total
                            currencyId: invoiceRow.row.currencyId
                            pixelSize: AppTheme.fontLead
                        }
                        Text {
                            objectName: "lastTransactionStatus"
                            anchors.right: parent.right
                            text: invoiceRow.row.statusKey.length > 0 ? qsTr(invoiceRow.row.statusKey)
                                                                      : invoiceRow.row.statusName
                            color: AppTheme.secondaryText
                            font.pixelSize: AppTheme.fontCaption
                        }
                    }
                    TapArea {
                        anchors.fill: parent
                        radius: invoiceRow.radius
                        onTapped: Home.openLastTransaction(invoiceRow.index)
                    }
                }
            }
        }
        EmptyState {
            objectName: "lastTransactionsEmpty"
            width: parent.width
            // Only once a load has answered: an empty list before it means nothing yet. After a
            // failed load it is not "none": the list says it could not be read.
            visible: (Home.lastTransactionsLoaded || Home.lastTransactionsFailed)
                     && Home.lastTransactions.count === 0
            message: Home.lastTransactionsFailed ? "list_unread" : "no_invoice_yet"
        }
    }
}
