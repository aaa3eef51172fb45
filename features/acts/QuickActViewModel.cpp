/*
 * Runs a shared act picker: it loads a page of acts, asks for their balances, turns the pairs into
 * rows and hands the chosen act to a callback. A query first updates the raw act list, then the
 * list paired with balances, and showRows builds the visible rows from the latter. Opening,
 * searching, clearing and loading more all go through getActQueryBalanceList, which drops an act
 * answer overtaken by a newer query. Opening stores the callback and types that later searches and
 * choices rely on, so openPicker has to come before them.
 */
#include "features/acts/QuickActViewModel.h"

#include "api/records/act/ApiResultPagedOfActDto.h"
#include "api/rest/ActQueryApi.h"
#include "features/acts/ActQueryStore.h"
#include "features/acts/ActViewModel.h"
#include "features/acts/ActsFeature.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>
#include <QVariantMap>

#include <cmath>

namespace brantel {

QVariantList actSearchChips(const ActBalanceSummary &row)
{
    QVariantList chips;
    if (!row.balances())
        return chips;
    for (const auto &balance : *row.balances()) {
        // A missing remainder counts as zero, so it gives no chip, just like a settled balance.
        const double rem = balance.rem().value_or(0);
        if (rem == 0)
            continue;
        // Zero is already skipped, so the sign alone decides: 1500 is payment due, while -250.5 is
        // debt and shows as 250.5 because the text takes the absolute value.
        const bool due = rem >= 0;
        chips.append(QVariantMap {
            {"text",
             plainDecimalText(std::fabs(rem)) + u' ' + textOr(balance.currencyCode()) + u' '
                 + KitLocale::translate(due ? QStringLiteral("need_payment")
                                            : QStringLiteral("debt"))},
            {"paymentDue", due},
        });
    }
    return chips;
}

QuickActViewModel::QuickActViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                     Navigator &navigator, const CompanyStore &companies,
                                     const AppSettingsStore &settings, DefinitionStore &definitions,
                                     ActStore &acts, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_settings(settings)
    , m_definitions(definitions)
    , m_acts(acts)
    , m_fields(QStringLiteral("quick_act"))
{
    using F = forms::ActForm;
    onActFieldsEdited(m_form, this, [this] { takeFormEdit(Edited::Other); });
    // Name and surname edits carry their own marks, so takeFormEdit can tell them from edits of
    // the other fields.
    connect(&m_form, &F::nameChanged, this, [this] { takeFormEdit(Edited::Name); });
    connect(&m_form, &F::surnameChanged, this, [this] { takeFormEdit(Edited::Surname); });
}

void QuickActViewModel::setSearchText(const QString &text)
{
    m_searchText = text;
    emit searchTextChanged();
}

void QuickActViewModel::forgetCompanyData()
{
    m_pagination.reset();
    m_onSelect = nullptr;
    // The guarded pointer is null when no sheet was opened or the sheet is already destroyed.
    if (m_sheet)
        m_sheet->close();
    m_actList.clear();
    m_actListLength = 0;
    m_rowsList.clear();
    // Runs after the row source is cleared, so the model empties and listChanged also announces
    // the zero length.
    showRows();
    m_actBuilder = api::ActCreateDtoBuilder();
    m_addressBuilder = api::AddressBaseDtoBuilder();
    m_contactBuilder = api::ContactInfoBaseDtoBuilder();
    m_savedNumber = std::nullopt;
    m_savedAct = std::nullopt;
    m_saving.reopen();
}

// Rebuilds the visible rows from m_rowsList without a request. The locked filter applies here
// only, so m_actList and the total length still count acts that are left out.
void QuickActViewModel::showRows()
{
    QVariantList rows;
    for (const auto &summary : m_rowsList) {
        const api::ActDto &act = summary.act();
        // A picker without locked acts also leaves out those whose lock is not known.
        if (!m_includeLocked && act.isLocked().value_or(true))
            continue;
        QVariantMap row = actCardRow(summary);
        row.insert(QStringLiteral("chips"), actSearchChips(summary));
        rows.append(row);
    }
    m_rows.setRows(rows);
    emit listChanged();
}

QCoro::Task<>
QuickActViewModel::getActQueryBalanceList(std::optional<QString> searchText, bool loadMore,
                                          std::optional<std::vector<api::ActTypes>> types)
{
    const FirstPageHold firstPage = m_pagination.startPage(loadMore);
    const int skip = m_pagination.skip();
    // Remembered before the wait and compared after it, to recognise an answer that a newer query
    // has overtaken.
    const int pageQuery = m_pagination.query();
    // A next page is of the search and the types of the rows shown, whatever the caller holds.
    const auto [searched, askedTypes] = m_pagination.criteria(
        loadMore, std::pair(searchText.value_or(QString()), std::move(types)));
    m_lastSearchKey = searched;
    std::optional<api::List<api::ActTypes>> typeList;
    // No types means no list is sent, while an empty vector is still sent as an empty list.
    if (askedTypes)
        typeList = api::List<api::ActTypes>(*askedTypes);
    // An absent search text has become an empty string by now, so the request carries an empty
    // criteria, not a missing one.
    const std::optional<std::string> criteria = m_lastSearchKey->toStdString();
    const std::string sorting("legalName");
    QPointer<QuickActViewModel> self(this);
    auto request = m_api.group<ActQueryApi>().getActs(
        typeList, std::nullopt, m_companies.currentCompanyId(), std::nullopt, std::nullopt,
        criteria, std::nullopt, std::nullopt, std::nullopt, sorting, skip,
        PaginationHelper<api::ActDto>::pageSize);
    const auto answer = co_await showOnFailure(m_messages, withLoading(std::move(request)));
    // The view model may be destroyed during the wait, so self is tested before any member is
    // read.
    if (!self || !m_pagination.isLatest(pageQuery))
        co_return;
    QList<api::ActDto> page;
    if (answer.data && answer.data->items())
        for (const auto &act : *answer.data->items())
            page.append(act);
    // An answer without data counts as an empty page with a total of 0.
    m_actListLength = answer.data ? int(answer.data->totalCount().value_or(0)) : 0;
    m_actList = m_pagination.mergePage(loadMore, page, m_actList);
    // This copy keeps the acts that the balances were asked for, even if another query replaces
    // m_actList during the next wait.
    const QList<api::ActDto> acts = m_actList;
    const auto balances = co_await fetchActBalances(m_api, m_companies, acts);
    if (!self)
        co_return;
    QList<ActBalanceSummary> rows;
    for (const auto &act : acts) {
        std::optional<api::List<api::ActBalanceDto>> own;
        // Without a balance answer the acts are still listed, just without chips.
        if (balances)
            own = balancesOfAct(*balances, act.id());
        rows.append(ActBalanceSummary(act, own));
    }
    m_rowsList = rows;
    showRows();
}

QCoro::Task<> QuickActViewModel::openPicker(OnSelect onSelect, std::vector<api::ActTypes> types,
                                            bool includeLocked,
                                            std::optional<api::ActTypes> newActType,
                                            std::optional<QString> searchText)
{
    setSearchText(searchText.value_or(QString()));
    // Set before the load, because the load itself ends in showRows, which reads this filter.
    m_includeLocked = includeLocked;
    QPointer<QuickActViewModel> self(this);
    co_await withLoading(getActQueryBalanceList(searchText, false, types));
    if (!self)
        co_return;
    // The callback, types and new act type are kept only once the load is over and the view model
    // still exists. The load got its own copy of the types, so they can be moved here.
    m_onSelect = std::move(onSelect);
    m_types = std::move(types);
    m_newActType = newActType;
    // A load overtaken by a newer query returns before showing rows, so they are rebuilt here
    // under this caller's filter.
    showRows();
    m_sheet = m_modals.showSheet(actsQmlUrl(ActsQml::QuickActSheet));
}

void QuickActViewModel::search(const QString &text)
{
    setSearchText(text);
    runAction(m_messages, getActQueryBalanceList(text, false, m_types));
}

void QuickActViewModel::clearSearch()
{
    setSearchText(QString());
    // For a first page, no text is the same as an empty search; the picker's types still apply.
    runAction(m_messages, getActQueryBalanceList(std::nullopt, false, m_types));
}

void QuickActViewModel::loadMore()
{
    m_pager.loadMore(m_pagination, m_messages, [this] {
        return withLoading(getActQueryBalanceList(std::nullopt, true, std::nullopt));
    });
}

// Looks the id up among the loaded acts; an unknown id does nothing and leaves the sheet open.
void QuickActViewModel::choose(const QString &actId)
{
    for (const auto &act : m_actList)
        if (act.id() == actId.toStdString()) {
            // The callback is empty after forgetCompanyData. It receives the act by value, so the
            // caller may keep it.
            if (m_onSelect)
                m_onSelect(act);
            // Its own sheet: a back step would only close a message shown meanwhile.
            m_modals.close(m_sheet);
            return;
        }
}

void QuickActViewModel::add()
{
    runAction(m_messages, openForm(m_newActType));
}

QCoro::Task<> openQuickActPicker(QuickActViewModel::OnSelect onSelect,
                                 std::vector<api::ActTypes> types, bool includeLocked,
                                 std::optional<api::ActTypes> newActType,
                                 std::optional<QString> searchText)
{
    // Every caller gets the same picker, so a later opening replaces the callback and types of an
    // earlier one. The task ends once the sheet is requested, not when an act is chosen; the
    // choice arrives through onSelect.
    QuickActViewModel &picker = serviceLocator().get<QuickActViewModel>();
    co_await picker.openPicker(std::move(onSelect), std::move(types), includeLocked, newActType,
                               std::move(searchText));
}

} // namespace brantel
