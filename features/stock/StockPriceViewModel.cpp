/*
 * Reads the prices of the selected stock, groups them for the page and runs the writes on them:
 * add, update, set as default and delete. openForm fills one draft, m_builder, which the editor
 * works on too, and m_updateDto decides whether submit sends an update or a create. Both saves
 * enter the m_saving gate, then go through finishPriceSave, which leaves the page and reads the
 * lists again. Where a coroutine needs its members after a wait, it mostly checks a QPointer to
 * this object first.
 */
#include "features/stock/StockPriceViewModel.h"

#include "api/records/stock/StockPriceUpdateDto.h"
#include "api/rest/StockPriceApi.h"
#include "features/definitions/DefinitionStore.h"
#include "features/stock/StockFormWrite.h"
#include "features/stock/StockRows.h"
#include "features/stock/StockStore.h"
#include "features/stock/StockViewModel.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/LeastWait.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/AwaitAll.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

namespace brantel {

namespace {

const QString stockPriceFormRoute = QStringLiteral("/stock-price-form");

// Takes a saved price as well as a create builder as its source, since both offer the same
// getters. The price's own id is not copied, so an update has to set it separately.
template<typename From, typename To> void copyPriceFields(From &from, To &to)
{
    to.setStockId(from.stockId())
        .setCurrencyId(from.currencyId())
        .setUnitPrice(from.unitPrice())
        .setDescription(from.description())
        .setStockPriceTypeId(from.stockPriceTypeId())
        .setMeasureUnitId(from.measureUnitId());
}

} // namespace

StockPriceViewModel::StockPriceViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                         Navigator &navigator, DefinitionStore &definitions,
                                         StockViewModel &stocks, const StockStore &store,
                                         const AppSettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_definitions(definitions)
    , m_stocks(stocks)
    , m_store(store)
    , m_editor(m_builder, definitions, store, settings)
{
    // The groups are built with the price types the store holds, so a change there has to make the
    // page read groups again, though the prices stay the same.
    connect(&store, &StockStore::stockPriceTypeListChanged, this,
            &StockPriceViewModel::listChanged);
}

QVariantList StockPriceViewModel::groups() const
{
    return priceGroupsVariant(m_groups, m_list, m_store.stockPriceTypeList(),
                              m_definitions.measureUnits());
}

void StockPriceViewModel::setList(QList<api::StockPriceDto> list)
{
    m_list = std::move(list);
    // The groups are made from the new list before the signal goes out, because groups() combines
    // m_groups with m_list and a reader woken by listChanged must find both in step.
    m_groups = groupPricesByUnitAndCurrency(m_list);
    emit listChanged();
}

void StockPriceViewModel::forgetCompanyData()
{
    setList({});
    // A save still waiting belongs to the form dropped here; reopening the gate detaches it from
    // whatever form comes next.
    m_saving.reopen();
    m_builder = api::StockPriceCreateDtoBuilder();
    m_updateDto = std::nullopt;
    emit updateDtoChanged();
    // The editor was built on m_builder, so it has to be told when the draft is exchanged as a
    // whole.
    m_editor.builderWasReplaced();
}

QCoro::Task<> StockPriceViewModel::initStore()
{
    std::vector<QCoro::Task<>> loads;
    // QCoro tasks start when they are created, so both reads are under way before the wait below.
    loads.push_back(m_definitions.getCurrencies());
    loads.push_back(m_definitions.getMeasureUnits());
    QPointer<StockPriceViewModel> self(this);
    co_await awaitAll(std::move(loads));
    if (self)
        m_editor.definitionsWereLoaded();
}

QCoro::Task<> StockPriceViewModel::getStockPriceList()
{
    const std::optional<api::StockDto> &stock = m_stocks.selectedStock();
    // With no stock selected the list is left as it is.
    if (!stock)
        co_return;
    QPointer<StockPriceViewModel> self(this);
    const auto answer = co_await showOnFailure(
        self, m_messages, withLoading(m_api.group<StockPriceApi>().getStockPrices(stock->id())));
    if (self)
        setList(toQList(answer.data ? answer.data->data() : std::nullopt));
}

QCoro::Task<> StockPriceViewModel::openForm(std::optional<std::string> priceId)
{
    // Taken before the first wait, so that the check at the end can tell whether this page is
    // still on top; if it is not, the form is not pushed.
    const ActionPage page(m_navigator);
    // Another form: a save of the one before, still under way, is that one's.
    m_saving.reopen();
    QPointer<StockPriceViewModel> self(this);
    co_await initStore();
    if (!self)
        co_return;
    m_builder = api::StockPriceCreateDtoBuilder();
    m_updateDto = std::nullopt;
    // Without an id, or with an answer that holds no price, the draft stays empty and m_updateDto
    // unset, so submit will add a price.
    if (priceId) {
        const auto answer = co_await showOnFailure(
            self, m_messages,
            withLoading(m_api.group<StockPriceApi>().getStockPriceById(*priceId)));
        if (!self)
            co_return;
        const std::optional<api::StockPriceDto> price
            = answer.data ? answer.data->data() : std::nullopt;
        if (price) {
            m_updateDto = price;
            api::StockPriceCreateDtoBuilder builder;
            copyPriceFields(*price, builder);
            m_builder = std::move(builder);
        }
    }
    const std::optional<api::StockDto> &stock = m_stocks.selectedStock();
    // The selected stock wins over the stock id copied from the price, and a new price gets its
    // stock here too.
    m_builder.setStockId(stock ? stock->id() : std::nullopt);
    // Just a draft without a unit gets the default one, so an edited price keeps the unit it was
    // saved with.
    if (!m_builder.measureUnitId())
        m_builder.setMeasureUnitId(adetUnitId(m_definitions.measureUnits()));
    emit updateDtoChanged();
    m_editor.builderWasReplaced();
    if (page.isOnTop())
        pushOnce(m_navigator, stockPriceFormRoute);
}

QCoro::Task<> StockPriceViewModel::reloadAfterChange()
{
    QPointer<StockPriceViewModel> self(this);
    co_await getStockPriceList();
    if (self)
        co_await m_stocks.getStockList();
}

QCoro::Task<> StockPriceViewModel::addStockPrice()
{
    FormSaveGate::Hold saving = m_saving.enter();
    // The gate is entered first: a second tap while a save runs stops here, before the editor
    // writes the form into the draft.
    if (!saving || !m_editor.writeForm())
        co_return;
    const ActionPage page(m_navigator);
    if (!co_await sendFormWrite(this, saving.opening(), *m_editor.form(), m_messages,
                                m_api.group<StockPriceApi>().createStockPrice(m_builder.build())))
        co_return;
    co_await finishPriceSave(std::move(saving), page, "stock_price_add_success");
}

QCoro::Task<> StockPriceViewModel::saveStockPrice()
{
    if (!m_updateDto || !m_stocks.selectedStock())
        co_return;
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving || !m_editor.writeForm())
        co_return;
    const ActionPage page(m_navigator);
    api::StockPriceUpdateDtoBuilder body;
    copyPriceFields(m_builder, body);
    // The copied fields carry no price id; it comes from the record the form was opened on.
    body.setId(m_updateDto->id());
    if (!co_await sendFormWrite(this, saving.opening(), *m_editor.form(), m_messages,
                                m_api.group<StockPriceApi>().updateStockPrice(body.build())))
        co_return;
    co_await finishPriceSave(std::move(saving), page, "stock_price_update_success");
}

QCoro::Task<> StockPriceViewModel::finishPriceSave(FormSaveGate::Hold saving, ActionPage page,
                                                   const char *successKey)
{
    // The read after the write runs outside the gate; a form opened since is told nothing.
    saving.release();
    page.leave();
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QString::fromLatin1(successKey)));
    co_await refreshAfterWrite(m_messages, reloadAfterChange());
}

QCoro::Task<> StockPriceViewModel::setPriceAsDefault(std::optional<std::string> id)
{
    if (!id)
        co_return;
    QPointer<StockPriceViewModel> self(this);
    try {
        co_await accepted(withLoading(m_api.group<StockPriceApi>().setDefault(*id)));
    } catch (const TransportError &error) {
        if (self)
            m_messages.showError(error.text());
        co_return;
    }
    if (!self)
        co_return;
    m_messages.showSuccess(
        KitLocale::translate(QStringLiteral("stock_price_set_as_default_success")));
    co_await refreshAfterWrite(m_messages, reloadAfterChange());
}

QCoro::Task<> StockPriceViewModel::deleteStockPrice(std::optional<std::string> id)
{
    const ActionModal sheet(m_modals);
    if (!id)
        co_return;
    QPointer<StockPriceViewModel> self(this);
    co_await showOnFailure(
        self, m_messages,
        accepted(withLoading(m_api.group<StockPriceApi>().deleteStockPrice(*id))));
    if (!self)
        co_return;
    // The row leaves the list at hand at once, so it is not offered again while the reload runs or
    // if that fails.
    setList(withoutId(m_list, id));
    sheet.close();
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("stock_price_delete_success")));
    co_await refreshAfterWrite(m_messages, reloadAfterChange());
}

void StockPriceViewModel::reload()
{
    runAction(m_messages, getStockPriceList());
}

void StockPriceViewModel::openAddForm()
{
    runAction(m_messages, openForm());
}

void StockPriceViewModel::openEditForm(const QString &id)
{
    if (id.isEmpty())
        return;
    closeTopModal(m_modals);
    runAction(m_messages, editAfterPause(id.toStdString()));
}

QCoro::Task<> StockPriceViewModel::editAfterPause(std::string id)
{
    QPointer<StockPriceViewModel> self(this);
    co_await sleepAtLeast(std::chrono::milliseconds(500));
    if (self)
        co_await openForm(std::move(id));
}

void StockPriceViewModel::confirmDelete(const QString &id)
{
    if (id.isEmpty())
        return;
    QPointer<StockPriceViewModel> self(this);
    // The dialog answers later, so the callback keeps its own copy of the id and a guarded
    // pointer. The delete shares m_rowAction with makeDefault, so the two do not run at the same
    // time.
    m_modals.showAreYouSureDialog([self, id = id.toStdString()] {
        if (self)
            runOnce(self->m_rowAction, self->m_messages,
                    [self, id] { return self->deleteStockPrice(id); });
    });
}

void StockPriceViewModel::makeDefault(const QString &id)
{
    if (id.isEmpty())
        return;
    closeTopModal(m_modals);
    runOnce(m_rowAction, m_messages, [this, id] { return setPriceAsDefault(id.toStdString()); });
}

void StockPriceViewModel::submit()
{
    runAction(m_messages, stockPriceIsUpdate() ? saveStockPrice() : addStockPrice());
}

} // namespace brantel
