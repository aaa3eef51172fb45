/*
 * Keeps the fixed list of settings entries, a searched copy of it, and the ways a tap can open a
 * page. The constructor fills the full list; the searched one stays empty until initStore or
 * filterSettings replaces it and emits filteredChanged, on which the page's rows are read again. A
 * tap is resolved in order: a handler set for the title key, then the entry's own onTap, which
 * tries an opener for the route before pushing it by name.
 */
#include "features/company/SettingsViewModel.h"

#include "features/definitions/DefinitionStore.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/ThemeStore.h"
#include "ui_kit/Icons.h"
#include "ui_kit/format/SearchText.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QPointer>

#include <QStringList>
#include <map>

namespace brantel {

namespace {

constexpr int newLabelDays = 30;

QString itemsText(const std::vector<SettingsListItem> &items)
{
    QStringList texts;
    for (const auto &item : items)
        texts.append(item.toString());
    return QStringLiteral("[") + texts.join(QStringLiteral(", ")) + QStringLiteral("]");
}

} // namespace

QString moduleTypeText(ModuleType type)
{
    return textForm(type);
}

bool SettingsListItem::isNewAt(const QDateTime &now) const
{
    if (!newSince)
        return false;
    // A newSince of 1 March shows the label through 30 March and drops it at 00:00 on 31 March.
    // There is no lower bound, so a day still ahead counts as new too.
    return newSince->startOfDay().addDays(newLabelDays) > now;
}

QString SettingsListItem::toString() const
{
    // The three-argument arg fills all places in one pass, so a percent sign in a title key is not
    // taken for a place marker.
    return QStringLiteral("SettingsListItem(%1, %2, %3)")
        .arg(moduleTypeText(moduleType), titleKey,
             newSince ? newSince->toString(Qt::ISODate) : QStringLiteral("null"));
}

SettingsViewModel::SettingsViewModel(Navigator &navigator, MessageStore &messages,
                                     DefinitionStore &definitions, ThemeStore &themes,
                                     QObject *parent)
    : QObject(parent)
    , m_navigator(navigator)
    , m_messages(messages)
    , m_definitions(definitions)
    , m_themes(themes)
    , m_now([] { return QDateTime::currentDateTime(); })
{
    using M = ModuleType;
    // The first day serves both the warehouses and the invoice archive entries. An entry given no
    // day is never labelled.
    const QDate warehousesAdded(2023, 11, 17);
    const QDate taxOfficeAdded(2024, 9, 19);
    // The preparing loads of the targets that live in other features are theirs to add; the
    // entries open the routes.
    m_items = {
        {M::definition,
         icons::glyph("attach_money"),
         {},
         QStringLiteral("cash_accounts"),
         {},
         [this] { open(QStringLiteral("/cash"), true); }},
        {M::definition,
         icons::glyph("account_balance_wallet"),
         {},
         QStringLiteral("bank_accounts"),
         {},
         [this] { open(QStringLiteral("/bank-account")); }},
        {M::definition,
         icons::glyph("account_balance"),
         {},
         QStringLiteral("banks"),
         {},
         [this] { open(QStringLiteral("/bank")); }},
        {M::definition,
         icons::glyph("straighten"),
         {},
         QStringLiteral("measure_units"),
         {},
         [this] { open(QStringLiteral("/measure-unit")); }},
        {M::definition,
         icons::glyph("local_shipping"),
         {},
         QStringLiteral("despatch_notes"),
         {},
         [this] { open(QStringLiteral("/despatch-note")); }},
        {M::definition,
         icons::glyph("description"),
         {},
         QStringLiteral("invoice_notes"),
         {},
         [this] { open(QStringLiteral("/invoice-note")); }},
        {M::definition,
         icons::glyph("store"),
         {},
         QStringLiteral("warehouses"),
         warehousesAdded,
         [this] { open(QStringLiteral("/warehouse")); }},
        {M::feature,
         icons::glyph("payment"),
         {},
         QStringLiteral("payment"),
         {},
         [this] { open(QStringLiteral("/payment"), true); }},
        {M::feature,
         icons::glyph("monetization_on"),
         {},
         QStringLiteral("get_money"),
         {},
         [this] { open(QStringLiteral("/get-money"), true); }},
        {M::feature,
         icons::glyph("archive"),
         {},
         QStringLiteral("invoice_archive"),
         warehousesAdded,
         [this] { open(QStringLiteral("/invoice-archive-default")); }},
        {M::feature,
         icons::glyph("shopping_cart"),
         {},
         QStringLiteral("marketplace"),
         {},
         [this] { open(QStringLiteral("/marketplace-orders")); }},
        {M::feature, 0, QUrl(QStringLiteral("qrc:/brantel/assets/images/ivd_icon.png")),
         QStringLiteral("divd"), taxOfficeAdded,
         [this] { open(QStringLiteral("/divd-app-screen")); }},
    };
}

// The result holds copies in the page's order. Their onTap still points at this view model, so a
// copy must not be tapped after it is gone.
std::vector<SettingsListItem> SettingsViewModel::filteredOf(ModuleType type) const
{
    std::vector<SettingsListItem> items;
    for (const auto &item : m_filtered) {
        if (item.moduleType == type)
            items.push_back(item);
    }
    return items;
}

void SettingsViewModel::initStore()
{
    m_filtered = m_items;
    emit filteredChanged();
}

void SettingsViewModel::filterSettings(const QString &searchText)
{
    // Starts from m_items, not from the last result, so shortening the text brings entries back.
    std::vector<SettingsListItem> items;
    for (const auto &item : m_items) {
        // A user types what she reads, the shown title; the key still finds its entry.
        if (searchContains(item.titleKey, searchText)
            || searchContains(KitLocale::translate(item.titleKey), searchText))
            items.push_back(item);
    }
    m_filtered = std::move(items);
    emit filteredChanged();
}

namespace {

// One map for the whole process, made on first use, so taps can be set before any view model
// exists and serve those made later. What a tap captures must stay valid that long.
std::map<QString, std::function<void()>> &entryTaps()
{
    static std::map<QString, std::function<void()>> taps;
    return taps;
}

} // namespace

void SettingsViewModel::tapEntry(const QString &titleKey)
{
    if (const auto taken = entryTaps().find(titleKey); taken != entryTaps().end()) {
        taken->second();
        return;
    }
    // The full list is searched, so a key that the current search hides still works.
    for (const auto &item : m_items) {
        if (item.titleKey == titleKey && item.onTap) {
            item.onTap();
            return;
        }
    }
}

void SettingsViewModel::setEntryTap(const QString &titleKey, std::function<void()> onTap)
{
    // A second tap for the same key replaces the first.
    entryTaps()[titleKey] = std::move(onTap);
}

void SettingsViewModel::open(const QString &route, bool withCurrencies)
{
    // An opener takes over completely: withCurrencies is not looked at, so the opener must load
    // whatever its page needs.
    if (m_openers && m_openers->open(route))
        return;
    if (!withCurrencies) {
        m_navigator.pushNamed(route);
        return;
    }
    // The page opens over the settings it was asked from, not over a page opened meanwhile.
    runAction(
        m_messages,
        [](QPointer<SettingsViewModel> self, QString route, ActionPage page) -> QCoro::Task<> {
            // The lambda captures nothing and takes its values as parameters, which the coroutine
            // keeps in its own frame. Captures would live in the lambda object, which can be gone
            // once this await suspends.
            co_await self->m_definitions.getCurrencies();
            // The load may outlast the view model, hence the null check before the navigator is
            // reached through it. When either test fails, the tap ends without opening anything.
            if (self && page.isOnTop())
                self->m_navigator.pushNamed(route);
        }(this, route, ActionPage(m_navigator)));
}

QVariantList SettingsViewModel::rowsOf(ModuleType type) const
{
    // One reading of the clock serves all rows. Bound rows are read again on filteredChanged, not
    // as time passes.
    const QDateTime now = m_now();
    QVariantList rows;
    for (const auto &item : filteredOf(type)) {
        rows.append(QVariantMap {
            {QStringLiteral("titleKey"), item.titleKey},
            {QStringLiteral("glyph"), item.glyph},
            {QStringLiteral("iconSource"), item.iconSource},
            {QStringLiteral("isNew"), item.isNewAt(now)},
        });
    }
    return rows;
}

QString SettingsViewModel::toString() const
{
    return storeTextForm({
        {"filteredSettingsListItems", itemsText(m_filtered)},
        {"currentThemeItem",
         QStringLiteral("ThemeItem(%1, %2)")
             .arg(m_themes.currentThemeItem().id)
             .arg(m_themes.currentThemeItem().name)},
        {"filteredModuleSettingsListItems", itemsText(filteredModuleSettingsListItems())},
        {"filteredDefinitionsSettingsListItems", itemsText(filteredDefinitionsSettingsListItems())},
        {"settingsListItems", itemsText(m_items)},
    });
}

} // namespace brantel
