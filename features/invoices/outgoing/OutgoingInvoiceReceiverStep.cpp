/*
 * Serves the receiver step's page: it turns the receiver's state into rows and texts and carries
 * the user's taps back into the draft. A submitted search runs through openActSearch, which ends
 * in the create form, in a direct selection or in the search sheet, whose taps come back through
 * pickSearchRow. Rows are picked by index, so a row builder and its pick method have to walk the
 * same list in the same order. A picked address, alias or country goes into the outgoing draft
 * first and then into m_fields, which shows it.
 */
#include "features/acts/ActAddressViewModel.h"
#include "features/definitions/DefinitionStore.h"
#include "features/invoices/ActAddressRows.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverFormViewModel.h"
#include "features/invoices/outgoing/OutgoingInvoiceReceiverViewModel.h"

#include "features/invoices/ActAddressRows.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "platform/KitLocale.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/FixedPoint.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>
#include <QRegularExpression>

namespace brantel {

namespace {

// Tests length and digits, with no check of the number's own check digits: "1234567890" passes,
// while "123456789" and "12345 7890" do not. openActSearch relies on it to tell a typed number
// from a typed name.
bool isTaxNumber(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    return (text.size() == 10 || text.size() == 11) && digits.match(text).hasMatch();
}

QString countryText(const api::CountryModel &country)
{
    return textOr(country.nativeName()) + QStringLiteral(" (") + textOr(country.name()) + u')';
}

} // namespace

QString OutgoingInvoiceReceiverViewModel::aliasLabel(const QString &alias)
{
    const qsizetype at = alias.indexOf(u'@');
    const QString rest = at < 0 ? alias : alias.mid(at + 1);
    const qsizetype dot = rest.indexOf(u'.');
    // Without a dot the whole rest is the label.
    const QString part = dot < 0 ? rest : rest.left(dot);
    if (part.trimmed().isEmpty())
        return part;
    return part.left(1).toUpper() + part.mid(1).toLower();
}

// A missing or zero balance gives an empty text rather than no map, and searchRows drops the line
// by that empty text.
QVariantMap OutgoingInvoiceReceiverViewModel::balanceLine(std::optional<double> rem,
                                                          const QString &currencyCode)
{
    if (!rem || *rem == 0)
        return {{"text", QString()}, {"color", QString()}};
    // The sign moves into the wording and the colour: -250 is shown as 250 with the "debt" text,
    // 250 as 250 with the "need_payment" text.
    const bool due = *rem > 0;
    return {
        {"text",
         plainDecimalText(due ? *rem : -*rem) + u' ' + currencyCode + u' '
             + KitLocale::translate(due ? QStringLiteral("need_payment") : QStringLiteral("debt"))},
        {"color", due ? QStringLiteral("#37B08B") : QStringLiteral("#DF4D79")}};
}

QCoro::Task<>
OutgoingInvoiceReceiverViewModel::openActSearch(std::function<QCoro::Task<>(api::ActDto)> onPicked)
{
    QPointer<OutgoingInvoiceReceiverViewModel> self(this);
    co_await getActQueryBalanceList(false);
    if (!self)
        co_return;
    // Read after the search has finished, so it judges the search text as it stands now.
    const bool taxNumber = isTaxNumber(m_searchText);
    // A number that no act has can be used to create one. A name without matches goes on to the
    // sheet instead.
    if (m_balanceRows.isEmpty() && taxNumber) {
        co_await withLoading(openCreateForm(m_searchText));
        if (self)
            setSearchText(QString());
        co_return;
    }
    // One match for a number needs no sheet. One match for a typed name still opens it, since a
    // name does not identify an act.
    if (m_balanceRows.size() == 1 && taxNumber) {
        // A copy, because the rows can be replaced by another search while the callback below is
        // awaited.
        const api::ActDto act = m_balanceRows.first().act();
        setSelectedAct(act);
        setSearchText(QString());
        // The callback lives in this coroutine's parameters while its task runs, which keeps the
        // lambda's captures alive. The one from submitSearch calls selectAct with an equal act,
        // whose setSelectedAct then changes nothing more.
        if (onPicked)
            co_await onPicked(act);
        co_return;
    }
    // Kept for the sheet: its taps arrive later, through pickSearchRow.
    m_onPicked = std::move(onPicked);
    m_modals.showSheet(invoicesQmlUrl(InvoicesQml::ActSearchSheet));
}

QCoro::Task<> OutgoingInvoiceReceiverViewModel::openCreateForm(QString searchText)
{
    co_await serviceLocator().get<OutgoingInvoiceReceiverFormViewModel>().openForm(
        std::move(searchText));
}

void OutgoingInvoiceReceiverViewModel::applyLockedActReceiver()
{
    if (!isSelectedActLocked())
        return;
    api::ActCreateDtoBuilder &receiver = m_receiverActBuilder;
    // A title wins over the person's name. Trimming removes the joining blank when a part is
    // missing, so a name without surname does not end in a blank.
    const QString name = receiver.title()
        ? QString::fromStdString(*receiver.title())
        : textOr(receiver.name()) + u' ' + textOr(receiver.surname());
    m_outgoing.draft().setLockedActName(name.trimmed().toStdString(), receiver.taxOfficeName());
}

QVariantList OutgoingInvoiceReceiverViewModel::invoiceAddressRows() const
{
    return offeredAddressRows(m_invoiceAddresses);
}

QVariantList OutgoingInvoiceReceiverViewModel::deliveryAddressRows() const
{
    return offeredAddressRows(m_deliveryAddresses);
}

int OutgoingInvoiceReceiverViewModel::selectedInvoiceAddressIndex() const
{
    return offeredAddressIndex(m_invoiceAddresses,
                               m_outgoing.outgoingInvoiceDraftBuilder().actAddressId());
}

int OutgoingInvoiceReceiverViewModel::selectedDeliveryAddressIndex() const
{
    return offeredAddressIndex(m_deliveryAddresses,
                               m_outgoing.outgoingInvoiceDraftBuilder().actDeliveryAddressId());
}

QVariantList OutgoingInvoiceReceiverViewModel::aliasRows() const
{
    QVariantList rows;
    for (const auto &alias : m_aliases) {
        const QString full = textOr(alias.alias());
        rows.append(QVariantMap {{"label", aliasLabel(full)}, {"alias", full}});
    }
    return rows;
}

QString OutgoingInvoiceReceiverViewModel::receiverPkAlias() const
{
    return textOr(m_outgoing.outgoingInvoiceDraftBuilder().receiverPkAlias());
}

QVariantList OutgoingInvoiceReceiverViewModel::searchRows() const
{
    QVariantList rows;
    for (const auto &row : m_balanceRows) {
        const api::ActDto &act = row.act();
        QVariantList balances;
        if (row.balances())
            for (const auto &balance : *row.balances()) {
                QVariantMap line = balanceLine(balance.rem(), textOr(balance.currencyCode()));
                line["paymentDue"] = balance.rem().value_or(0) > 0;
                // Zero balances have no text and add no chip.
                if (!line.value("text").toString().isEmpty())
                    balances.append(line);
            }
        rows.append(QVariantMap {{"legalName", textOr(act.legalName())},
                                 {"vknTckn", textOr(act.vknTckn())},
                                 {"isAbroadCustomer", act.isAbroadCustomer().value_or(false)},
                                 {"isCommunityCompany", act.isCommunityCompany().value_or(false)},
                                 {"chips", balances}});
    }
    return rows;
}

void OutgoingInvoiceReceiverViewModel::submitSearch(const QString &searchText)
{
    setSearchText(searchText);
    QPointer<OutgoingInvoiceReceiverViewModel> self(this);
    runAction(m_messages, openActSearch([self](api::ActDto act) -> QCoro::Task<> {
                  if (self)
                      co_await self->selectAct(std::move(act));
              }));
}

void OutgoingInvoiceReceiverViewModel::tapTaxNumber()
{
    if (!hasSelectedAct())
        submitSearch(m_searchText);
}

void OutgoingInvoiceReceiverViewModel::pickSearchRow(int index)
{
    // The index comes from the sheet and may be older than the rows. Without a stored callback, as
    // before the sheet was first opened, a tap does nothing.
    if (index < 0 || index >= m_balanceRows.size() || !m_onPicked)
        return;
    runAction(m_messages, m_onPicked(m_balanceRows.at(index).act()));
}

void OutgoingInvoiceReceiverViewModel::startCreateForm(const QString &typed)
{
    runAction(m_messages, openCreateForm(typed));
}

void OutgoingInvoiceReceiverViewModel::pickInvoiceAddress(int index)
{
    // The index counts the offered addresses, so it is looked up in offeredAddresses and not in
    // m_invoiceAddresses itself.
    const auto rows = offeredAddresses(m_invoiceAddresses);
    if (!hasSelectedAct() || isSelectedActLocked() || index < 0 || index >= int(rows.size()))
        return;
    m_outgoing.draft().setActAddressId(rows[index].id().value_or(""));
    m_fields.showInvoiceAddress(rows[index].street());
}

void OutgoingInvoiceReceiverViewModel::pickDeliveryAddress(int index)
{
    // As for the invoice address, the index belongs to the offered delivery addresses, and a
    // locked act takes no pick.
    const auto rows = offeredAddresses(m_deliveryAddresses);
    if (!hasSelectedAct() || isSelectedActLocked() || index < 0 || index >= int(rows.size()))
        return;
    m_outgoing.draft().setActDeliveryAddressId(rows[index].id().value_or(""));
    m_fields.showDeliveryAddress(rows[index].street());
}

void OutgoingInvoiceReceiverViewModel::openAddressForm(bool delivery)
{
    if (!m_selectedAct)
        return;
    runAction(m_messages,
              m_addresses.openFormForActAddress(m_selectedAct, true,
                                                delivery ? api::AddressTypes::Delivery
                                                         : api::AddressTypes::Invoice));
}

void OutgoingInvoiceReceiverViewModel::pickAlias(int index)
{
    if (index < 0 || index >= int(m_aliases.size()))
        return;
    // The index counts m_aliases unfiltered, in the order aliasRows lists them.
    const auto alias = std::next(m_aliases.begin(), index)->alias();
    m_outgoing.draft().setReceiverPkAlias(alias);
    m_fields.showPkAlias(alias);
}

QStringList OutgoingInvoiceReceiverViewModel::countryTexts() const
{
    QStringList texts;
    for (const auto &country : m_definitions.countries())
        texts.append(countryText(country));
    return texts;
}

void OutgoingInvoiceReceiverViewModel::pickCountry(int index)
{
    const auto &countries = m_definitions.countries();
    if (index < 0 || index >= int(countries.size()))
        return;
    // countryTexts walks the same list, so the index fits both. The draft gets the id, the field
    // the readable text.
    const api::CountryModel country = *std::next(countries.begin(), index);
    m_outgoing.draft().setActCountryId(country.id());
    m_fields.showCountry(countryText(country));
}

} // namespace brantel
