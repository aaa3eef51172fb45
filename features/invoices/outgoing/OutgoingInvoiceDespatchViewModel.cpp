/*
 * Keeps the list of despatch references of an invoice and copies it whole into the draft after a
 * change. One builder holds the reference being worked on, whether typed in the form sheet or made
 * from a picked note, and adding or replacing builds the list entry from it. A selected reference
 * means update mode, in which applying the form replaces an entry instead of adding one. The
 * picker has its own paged list of despatches, loaded by coroutines that check after each wait
 * that this object still exists.
 */
#include "features/invoices/outgoing/OutgoingInvoiceDespatchViewModel.h"

#include "api/records/despatch/ApiResultPagedOfDespatchDto.h"
#include "api/records/invoice/ApiResultListOfInvoiceDespatchDocRefDto.h"
#include "api/records/invoice/InvoiceDespatchDocRefDto.h"
#include "api/rest/DespatchQueryApi.h"
#include "api/rest/InvoiceDespatchDocRefApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceRefDates.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "features/invoices/outgoing/ReceiverRules.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

#include <vector>

namespace brantel {

namespace {

// An unset type, or one other than these two, gives an empty key, which typeText turns into an
// empty text.
QString typeKey(const std::optional<api::DespatchDocRefTypes> &type)
{
    if (type == api::DespatchDocRefTypes::Order)
        return QStringLiteral("despatch_doc_order");
    if (type == api::DespatchDocRefTypes::DespatchPrinted)
        return QStringLiteral("despatch_doc_despatch_printed");
    return {};
}

} // namespace

OutgoingInvoiceDespatchViewModel::OutgoingInvoiceDespatchViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, const CompanyStore &companies,
    OutgoingInvoiceViewModel &outgoing, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_outgoing(outgoing)
{
    // Only the number is typed on the form. The type and the date go into the builder through
    // setDocRefType and pickIssueDate.
    connect(&m_docRefForm, &forms::InvoiceDespatchDocRefForm::docNoChanged, this, [this] {
        if (!m_showing)
            m_builder.setDocNo(idOf(m_docRefForm.docNo()));
    });
}

void OutgoingInvoiceDespatchViewModel::showDocRef()
{
    // Loading the form can fire docNoChanged, whose handler would write into the very builder
    // being read, so the flag must be set around the load.
    m_showing = true;
    m_docRefForm.load(m_builder);
    m_showing = false;
    emit docRefFormChanged();
}

void OutgoingInvoiceDespatchViewModel::setDespatchDocRefs(
    api::List<api::InvoiceDespatchDocRefCreateOrUpdateDto> list)
{
    // Only the list and its views change here. The draft gets the list through
    // syncDespatchDocRefsToDraft, which callers run themselves.
    m_docRefs = std::move(list);
    emit despatchDocRefsChanged();
    // The picker hides the notes already referenced.
    emit outgoingDespatchesChanged();
}

void OutgoingInvoiceDespatchViewModel::setSelectedDespatchDocRef(
    std::optional<api::InvoiceDespatchDocRefCreateOrUpdateDto> ref)
{
    // An unchanged selection emits nothing, so isUpdateMode isn't read again without need.
    if (ref == m_selected)
        return;
    m_selected = std::move(ref);
    emit selectedDespatchDocRefChanged();
}

void OutgoingInvoiceDespatchViewModel::reset()
{
    // The references are cleared in this object only; the draft's own list is not written.
    setDespatchDocRefs({});
    setSelectedDespatchDocRef(std::nullopt);
    m_builder = api::InvoiceDespatchDocRefCreateOrUpdateDtoBuilder();
    showDocRef();
    m_form.clearFields();
}

void OutgoingInvoiceDespatchViewModel::forgetCompanyData()
{
    reset();
    m_pages.reset();
    m_despatches = {};
    m_despatchCount = 0;
    // The despatches are emptied after reset has already signalled, so the picker has to be told
    // again.
    emit outgoingDespatchesChanged();
}

QCoro::Task<> OutgoingInvoiceDespatchViewModel::getDespatchDocRefs(std::string invoiceId)
{
    // The object may be destroyed while the request runs, so a guarded pointer is checked before
    // any member is used again.
    QPointer<OutgoingInvoiceDespatchViewModel> self(this);
    const std::optional<std::string> companyId = m_companies.currentCompanyId();
    const auto answer = co_await withLoading(
        m_api.group<InvoiceDespatchDocRefApi>().getList(invoiceId, companyId));
    if (!self)
        co_return;
    // An answer without data leaves this empty, and the list and the draft are then emptied too
    // rather than keeping former references.
    std::vector<api::InvoiceDespatchDocRefCreateOrUpdateDto> copies;
    if (answer.data && answer.data->data())
        for (const auto &stored : *answer.data->data()) {
            // The stored record and the one the draft sends are different types, so the four
            // shared values are carried over one by one, the date as wall clock time.
            api::InvoiceDespatchDocRefCreateOrUpdateDtoBuilder copy;
            copy.setType(stored.type())
                .setDocNo(stored.docNo())
                .setDespatchId(stored.despatchId())
                .setIssueDate(stored.issueDate() ? std::optional(apiWallClock(*stored.issueDate()))
                                                 : std::nullopt);
            copies.push_back(copy.build());
        }
    setDespatchDocRefs(api::List<api::InvoiceDespatchDocRefCreateOrUpdateDto>(std::move(copies)));
    // The sync copies m_docRefs, so it has to follow the assignment above.
    syncDespatchDocRefsToDraft();
}

QCoro::Task<>
OutgoingInvoiceDespatchViewModel::getOutgoingDespatches(std::optional<QString> criteria,
                                                        bool loadMore)
{
    // The hold is a named local so that it lives until the coroutine ends; as a discarded
    // temporary it would be gone before the first wait.
    const FirstPageHold firstPage = m_pages.startPage(loadMore);
    // The offset and the query number are taken before the first wait, because another load may
    // move the paging state meanwhile.
    const int skip = m_pages.skip();
    const int pageQuery = m_pages.query();
    // Further pages leave the kept search alone, so loadMoreDespatches can pass it on again.
    if (!loadMore)
        m_criteria = std::move(criteria);
    // The search text and the receiver's tax number travel as one pair, so that the pages of a
    // list are asked with criteria that belong together.
    const auto [searched, taxNumber]
        = m_pages.criteria(loadMore, std::pair(m_criteria, m_outgoing.draft().receiverTaxNumber()));
    // An empty search is sent as no criteria at all.
    const std::optional<std::string> criteriaText
        = searched && !searched->isEmpty() ? std::optional(searched->toStdString()) : std::nullopt;
    const std::vector<api::DespatchStatuses> statuses {
        api::DespatchStatuses::Sent, api::DespatchStatuses::Accepted,
        api::DespatchStatuses::PartiallyAccepted, api::DespatchStatuses::AutomaticallyAccepted};
    QPointer<OutgoingInvoiceDespatchViewModel> self(this);
    const std::optional<std::string> period = co_await m_companies.periodForRead(this);
    if (!self)
        co_return;
    const auto answer = co_await withLoading(m_api.group<DespatchQueryApi>().getDespatches(
        std::nullopt, m_companies.currentCompanyId(), period, taxNumber, criteriaText,
        api::DespatchDirection::Outgoing, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        api::List<api::DespatchStatuses>(statuses), false, std::nullopt,
        static_cast<std::int64_t>(skip),
        static_cast<std::int64_t>(PaginationHelper<api::DespatchDto>::pageSize)));
    // An answer that a newer load has overtaken is dropped; otherwise a slow first search could
    // overwrite the results of a later one.
    if (!self || !m_pages.isLatest(pageQuery))
        co_return;
    // This is the server's total, not the number of rows held: with 40 matches and one page loaded
    // it is still 40. A missing total counts as 0.
    m_despatchCount = answer.data && answer.data->totalCount()
        ? static_cast<int>(*answer.data->totalCount())
        : 0;
    QList<api::DespatchDto> page;
    if (answer.data && answer.data->items())
        for (const auto &despatch : *answer.data->items())
            page.append(despatch);
    // The paging helper merges QLists, so the held despatches are copied out and the merged result
    // is turned back into the list type.
    QList<api::DespatchDto> current;
    for (const auto &despatch : m_despatches)
        current.append(despatch);
    const QList<api::DespatchDto> merged = m_pages.mergePage(loadMore, page, current);
    m_despatches = api::List<api::DespatchDto>(
        std::vector<api::DespatchDto>(merged.cbegin(), merged.cend()));
    emit outgoingDespatchesChanged();
}

void OutgoingInvoiceDespatchViewModel::addDespatchDocRef()
{
    // The list is rebuilt from a copy with the builder's reference at the end. No signal is
    // emitted, so callers sync the draft and then pass the list through setDespatchDocRefs.
    std::vector<api::InvoiceDespatchDocRefCreateOrUpdateDto> list(m_docRefs.begin(),
                                                                  m_docRefs.end());
    list.push_back(m_builder.build());
    m_docRefs = api::List<api::InvoiceDespatchDocRefCreateOrUpdateDto>(std::move(list));
}

void OutgoingInvoiceDespatchViewModel::replaceDespatchDocRef()
{
    if (!m_selected)
        return;
    std::vector<api::InvoiceDespatchDocRefCreateOrUpdateDto> list(m_docRefs.begin(),
                                                                  m_docRefs.end());
    // The selection still holds the values from before the edit, so a reference renumbered from
    // "A1" to "A2" is found under "A1". Its place in the list is kept.
    for (auto &ref : list)
        if (ref.docNo() == m_selected->docNo()) {
            ref = m_builder.build();
            break;
        }
    m_docRefs = api::List<api::InvoiceDespatchDocRefCreateOrUpdateDto>(std::move(list));
}

void OutgoingInvoiceDespatchViewModel::syncDespatchDocRefsToDraft()
{
    // The draft's list is replaced as a whole, so removed references disappear from it as well.
    m_outgoing.draft().setDespatchDocRefs(m_docRefs);
}

void OutgoingInvoiceDespatchViewModel::openDespatchDocRefForm()
{
    if (m_formSheet)
        return;
    m_formSheet = m_modals.showSheet(invoicesQmlUrl(InvoicesQml::DespatchDocRefFormSheet));
    QPointer<OutgoingInvoiceDespatchViewModel> self(this);
    // This runs however the sheet is closed, so a cancelled entry is cleared just like an applied
    // one. The guarded pointer covers a sheet that closes after this object is gone.
    m_formSheet->setOnClosed([self] {
        if (!self)
            return;
        self->m_formSheet = nullptr;
        self->resetDocRefForm();
    });
}

void OutgoingInvoiceDespatchViewModel::applyDespatchDocRefForm()
{
    // On a failed check the sheet stays open and the list, the draft and the entered values are
    // left as they are.
    if (!m_form.validate()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        return;
    }
    if (isUpdateMode())
        replaceDespatchDocRef();
    else
        addDespatchDocRef();
    // The draft is brought up to date before the list signals, so whoever reacts to the change
    // finds both in step.
    syncDespatchDocRefsToDraft();
    // The list is passed by value, so handing the member to its own setter works on a copy; the
    // call is made for its signals.
    setDespatchDocRefs(m_docRefs);
    // Closing the sheet resets the form through its close handler. Without a sheet nobody else
    // would do it.
    if (m_formSheet)
        m_modals.close(m_formSheet);
    else
        resetDocRefForm();
}

void OutgoingInvoiceDespatchViewModel::editDespatchDocRef(int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_docRefs.size())
        return;
    const auto ref = m_docRefs[static_cast<std::size_t>(row)];
    // A picked note is only removed, never changed.
    if (ref.despatchId())
        return;
    // The selection switches to update mode, so applying the form replaces this entry instead of
    // adding a second one.
    setSelectedDespatchDocRef(ref);
    api::InvoiceDespatchDocRefCreateOrUpdateDtoBuilder builder;
    builder.setType(ref.type()).setDocNo(ref.docNo()).setIssueDate(ref.issueDate());
    m_builder = std::move(builder);
    showDocRef();
    openDespatchDocRefForm();
}

void OutgoingInvoiceDespatchViewModel::deleteDespatchDocRef(int row)
{
    // A row outside the list is ignored: with three references, rows 0 to 2 are accepted.
    if (row < 0 || static_cast<std::size_t>(row) >= m_docRefs.size())
        return;
    const auto ref = m_docRefs[static_cast<std::size_t>(row)];
    std::vector<api::InvoiceDespatchDocRefCreateOrUpdateDto> list(m_docRefs.begin(),
                                                                  m_docRefs.end());
    // The match is on the whole record and the loop ends at once, so one entry goes even if
    // several are equal. Leaving also matters because erase invalidates the iterator.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == ref) {
            list.erase(it);
            break;
        }
    setDespatchDocRefs(api::List<api::InvoiceDespatchDocRefCreateOrUpdateDto>(std::move(list)));
    syncDespatchDocRefsToDraft();
}

void OutgoingInvoiceDespatchViewModel::resetDocRefForm()
{
    m_builder = api::InvoiceDespatchDocRefCreateOrUpdateDtoBuilder();
    // Dropping the selection leaves update mode, so the next applied form adds a reference.
    setSelectedDespatchDocRef(std::nullopt);
    // The form empty first: the kit's reset then shows the fields' empty values.
    showDocRef();
    m_form.clearFields();
}

QCoro::Task<> OutgoingInvoiceDespatchViewModel::openDespatchPickerTask()
{
    // The picker takes the form sheet's place, and closing that sheet discards what was entered by
    // hand.
    if (m_formSheet)
        m_modals.close(m_formSheet);
    QPointer<OutgoingInvoiceDespatchViewModel> self(this);
    // The first page is loaded without a search before the sheet opens, so a failed load passes on
    // from here and no picker appears.
    co_await getOutgoingDespatches();
    // Checked after the wait, because a second request to open may have shown the picker in the
    // meantime.
    if (!self || m_pickerSheet)
        co_return;
    m_pickerSheet = m_modals.showSheet(invoicesQmlUrl(InvoicesQml::DespatchPickerSheet));
    m_pickerSheet->setOnClosed([self] {
        if (!self)
            return;
        self->m_pickerSheet = nullptr;
        // The paging starts over once the picker is closed.
        self->m_pages.reset();
    });
}

void OutgoingInvoiceDespatchViewModel::openDespatchPicker()
{
    runInBackground(openDespatchPickerTask());
}

void OutgoingInvoiceDespatchViewModel::pickDespatch(const api::DespatchDto &despatch)
{
    // A picked note goes through the same builder as a typed one and overwrites whatever was
    // there. Its despatch id is what later marks the reference as not editable and hides the note
    // in the picker.
    api::InvoiceDespatchDocRefCreateOrUpdateDtoBuilder builder;
    builder.setType(api::DespatchDocRefTypes::DespatchPrinted)
        .setDespatchId(despatch.id())
        .setDocNo(despatch.docNo())
        .setIssueDate(despatch.issueDate() ? std::optional(apiWallClock(*despatch.issueDate()))
                                           : std::nullopt);
    m_builder = std::move(builder);
    addDespatchDocRef();
    syncDespatchDocRefsToDraft();
    setDespatchDocRefs(m_docRefs);
    // The builder still holds the picked note, which would otherwise show up in the next form
    // opened.
    resetDocRefForm();
    if (m_pickerSheet)
        m_modals.close(m_pickerSheet);
}

void OutgoingInvoiceDespatchViewModel::pickDespatchById(const QString &despatchId)
{
    // Only notes already loaded into the picker can be picked; an unknown id does nothing.
    for (const auto &despatch : m_despatches)
        if (despatch.id() && QString::fromStdString(*despatch.id()) == despatchId) {
            pickDespatch(despatch);
            return;
        }
}

void OutgoingInvoiceDespatchViewModel::searchDespatches(const QString &criteria)
{
    runInBackground(
        getOutgoingDespatches(criteria.isEmpty() ? std::nullopt : std::optional(criteria)));
}

void OutgoingInvoiceDespatchViewModel::loadMoreDespatches()
{
    // The pager decides whether a further page is due and calls the lambda only to start it;
    // without a task nothing runs.
    if (auto page = m_pager.next(m_pages, [&] { return getOutgoingDespatches(m_criteria, true); }))
        runInBackground(std::move(*page));
}

QVariantList OutgoingInvoiceDespatchViewModel::docRefRows() const
{
    QVariantList rows;
    for (const auto &ref : m_docRefs)
        rows.append(QVariantMap {{QStringLiteral("docNo"), textOr(ref.docNo())},
                                 {QStringLiteral("issueDate"), refDateLongText(ref.issueDate())},
                                 {QStringLiteral("editable"), !ref.despatchId().has_value()}});
    return rows;
}

QVariantList OutgoingInvoiceDespatchViewModel::despatchRows() const
{
    QVariantList rows;
    for (const auto &despatch : m_despatches) {
        // The note's own id is checked first because two unset ids compare equal: a note without
        // an id would otherwise match any hand-entered reference and vanish from the picker.
        bool referenced = false;
        for (const auto &ref : m_docRefs)
            if (despatch.id() && ref.despatchId() == despatch.id())
                referenced = true;
        if (referenced)
            continue;
        rows.append(
            QVariantMap {{QStringLiteral("id"), textOr(despatch.id())},
                         {QStringLiteral("docNo"), textOr(despatch.docNo())},
                         {QStringLiteral("issueDate"), refDateLongText(despatch.issueDate())},
                         {QStringLiteral("actName"), textOr(despatch.actName())},
                         {QStringLiteral("typeName"), textOr(despatch.typeName())}});
    }
    return rows;
}

QVariantList OutgoingInvoiceDespatchViewModel::docRefTypes() const
{
    QVariantList types;
    // The value is the type's number, which comes back through setDocRefType when the user
    // chooses.
    for (const auto type :
         {api::DespatchDocRefTypes::Order, api::DespatchDocRefTypes::DespatchPrinted})
        types.append(QVariantMap {{QStringLiteral("value"), static_cast<int>(type)},
                                  {QStringLiteral("key"), typeKey(type)}});
    return types;
}

QString OutgoingInvoiceDespatchViewModel::typeText()
{
    const QString key = typeKey(m_builder.type());
    return key.isEmpty() ? QString() : KitLocale::translate(key);
}

QString OutgoingInvoiceDespatchViewModel::issueDateText()
{
    return refDateText(m_builder.issueDate());
}

void OutgoingInvoiceDespatchViewModel::setDocRefType(int wire)
{
    // The number is cast without a check, so it has to be one of the values docRefTypes hands out.
    m_builder.setType(static_cast<api::DespatchDocRefTypes>(wire));
    emit docRefFormChanged();
}

QDateTime OutgoingInvoiceDespatchViewModel::issueDateValue()
{
    return refDateValue(m_builder.issueDate());
}

QString OutgoingInvoiceDespatchViewModel::pickIssueDate(const QDateTime &picked)
{
    // The same converted date is stored and returned as text, so the field shows exactly what the
    // builder holds.
    const api::DateTime date = pickedRefDate(picked);
    m_builder.setIssueDate(date);
    emit docRefFormChanged();
    return refDateText(date);
}

QString OutgoingInvoiceDespatchViewModel::toString() const
{
    // The reference still being entered in the builder is not part of this text.
    return storeTextForm({
        {"despatchDocRefs", rangeText(m_docRefs)},
        {"selectedDespatchDocRef", recordTextForm(m_selected)},
        {"outgoingDespatches", rangeText(m_despatches)},
        {"outgoingDespatchCount", QString::number(m_despatchCount)},
        {"isUpdateMode", textFormOf(isUpdateMode())},
    });
}

} // namespace brantel
