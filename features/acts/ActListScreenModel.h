#pragma once

#include "api/records/act/ActDto.h"
#include "features/acts/ActBalances.h"
#include "features/company/CompanyStore.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/modals/MenuEntry.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brantel {

class ActAddressViewModel;
class ActContactViewModel;
class ActQueryStore;
class ActStore;
class ApiClient;
class DefinitionStore;
class KnownFolders;
class MessageStore;
class ModalStack;
class ServiceLocator;

// The row menu of a listed act, in the sheet's order; its actions are "edit", "toggle",
// "addresses", "contacts", "delete", "transactions", "turnover" and "merge". A locked act is
// only examined: its changes are greyed and it is never offered for a merge. An act with a
// balance in its main currency, even one of 0, is not deleted.
std::vector<MenuEntry> actRowMenuEntries(const ActBalanceSummary &summary);

// What the act list screen does: its rows, which append a page without rebuilding the rows
// shown, the show-disabled switch, the filter sheet's edits of the stored filter, the export
// of debtors or creditors, and the row menu's entries that open other pages.
class ActListScreenModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool showDisabled READ showDisabled NOTIFY filterChanged)
    Q_PROPERTY(bool filterActive READ filterActive NOTIFY filterChanged)
    Q_PROPERTY(QString criteriaStr READ criteriaStr NOTIFY filterChanged)
    Q_PROPERTY(QVariant countryId READ countryId NOTIFY filterChanged)
    Q_PROPERTY(QVariant cityId READ cityId NOTIFY filterChanged)
    // 0 debtor, 1 creditor, -1 none.
    Q_PROPERTY(int balanceType READ balanceType NOTIFY filterChanged)
    Q_PROPERTY(QVariantList types READ types NOTIFY filterChanged)
    // A read of the list has answered for the company: its rows, or none, are the company's.
    Q_PROPERTY(bool answered READ answered NOTIFY listReadChanged)
    // The last read of the list failed: an empty list is not "none", and it is read again.
    Q_PROPERTY(bool readFailed READ readFailed NOTIFY listReadChanged)
public:
    ActListScreenModel(ApiClient &api, MessageStore &messages, ModalStack &modals, ActStore &acts,
                       ActQueryStore &query, CompanyStore &companies, DefinitionStore &definitions,
                       ActAddressViewModel &addresses, ActContactViewModel &contacts,
                       QObject *parent = nullptr);
    ~ActListScreenModel() override;

    RecordListModel *rows() { return &m_rows; }
    bool showDisabled() const;
    bool filterActive() const;
    QString criteriaStr() const;
    QVariant countryId() const;
    QVariant cityId() const;
    int balanceType() const;
    QVariantList types() const;
    bool answered() const;
    bool readFailed() const;

    // Tests point the exports at a folder of their own.
    void setKnownFolders(std::unique_ptr<KnownFolders> folders);

    QCoro::Task<> exportActListByBalanceType(ActCreditBalanceType type);

    Q_INVOKABLE void reload();
    Q_INVOKABLE void loadMore();
    // A list screen is made: while one is, a company switch reads the new company's first page
    // as part of the switch, and a pull of home reads it again when its last read failed.
    Q_INVOKABLE void screenStarted();
    // A screen was shown again (its tab came back into view, its page back on top): a list whose
    // last read failed is read again.
    Q_INVOKABLE void screenShown();
    // The list ended: its paging starts over and the disabled acts are hidden again; the rows
    // stay until the next first load replaces them.
    Q_INVOKABLE void screenEnded();
    Q_INVOKABLE void toggleShowDisabled();
    Q_INVOKABLE void clearFilter();
    // The filter sheet opens with every type chosen when none is.
    Q_INVOKABLE void prepareFilterSheet();
    Q_INVOKABLE void setCriteria(const QString &text);
    Q_INVOKABLE void pickCountry(const QVariant &country);
    Q_INVOKABLE void clearCountry();
    Q_INVOKABLE void pickCity(const QVariant &city);
    Q_INVOKABLE void clearCity();
    Q_INVOKABLE void toggleBalance(int type);
    Q_INVOKABLE void toggleType(int type);
    // Reloads from the first page, then closes the sheet.
    Q_INVOKABLE void applyFilter();
    // Exports at once when the filter holds a balance choice; else asks for one (false).
    Q_INVOKABLE bool exportByBalanceType();
    Q_INVOKABLE void exportList(int balanceType);

    // Row menu entries that open the pages of other view models.
    Q_INVOKABLE void openAddresses(const QString &actId);
    Q_INVOKABLE void openContacts(const QString &actId);
    // Through the opener the finance feature hands in; until then it says it is not there.
    Q_INVOKABLE void openTurnover(const QString &actId);

signals:
    void filterChanged();
    void listReadChanged();

private:
    std::optional<api::ActDto> listedAct(const QString &id) const;
    void showRows(bool appended);
    // While a screen is made: the first page read for the company a switch made current, or
    // read again by a pull of home after a failed read.
    QCoro::Task<> reloadInRound(CompanyStore::RoundStart start);
    QCoro::Task<> loadCitiesAndPick(qint64 countryId, QVariantMap country);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    ActStore &m_acts;
    ActQueryStore &m_query;
    const CompanyStore &m_companies;
    // The list screens made now.
    int m_screens = 0;
    DefinitionStore &m_definitions;
    ActAddressViewModel &m_addresses;
    ActContactViewModel &m_contacts;
    std::unique_ptr<KnownFolders> m_folders;
    RecordListModel m_rows;
    ListPager m_pager;
};

// A new list screen model over the act services of the locator; the caller owns it.
ActListScreenModel *makeActListScreenModel(ServiceLocator &locator);

} // namespace brantel
