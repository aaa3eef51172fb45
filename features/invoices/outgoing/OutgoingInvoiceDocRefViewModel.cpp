/*
 * Holds return references in two lists, one read from the API and one of builders waiting in
 * memory, and presents them as a single run of rows. Editing a row copies its values into the
 * form's builder and marks it as selected; applying the form then updates the stored reference or
 * changes the waiting list, depending on that selection. Waiting entries are posted by
 * createNotCreatedDocRefs once there is an invoice id, and a reload follows. The object can be
 * destroyed while a request runs, so the coroutines keep a QPointer to it and test it after an
 * await before they touch members again.
 */
#include "features/invoices/outgoing/OutgoingInvoiceDocRefViewModel.h"

#include "api/records/invoice/ApiResultListOfInvoiceDocRefDto.h"
#include "api/records/result/ApiResult.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/rest/InvoiceDocRefApi.h"
#include "features/company/CompanyStore.h"
#include "features/invoices/InvoiceRefDates.h"
#include "features/invoices/InvoiceTextForms.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/InvoicesFeature.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "features/invoices/outgoing/ReceiverRules.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/MissingDataError.h"
#include "platform/KitLocale.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/lists/RecordListEdits.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

#include <algorithm>

namespace brantel {

OutgoingInvoiceDocRefViewModel::OutgoingInvoiceDocRefViewModel(
    ApiClient &api, MessageStore &messages, ModalStack &modals, const CompanyStore &companies,
    OutgoingInvoiceViewModel &outgoing, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_companies(companies)
    , m_outgoing(outgoing)
{
    // The type can change with a whole new record as well as through a header setter.
    // OutgoingInvoiceDraft::setBuilder does not emit headerChanged, so the second connection alone
    // would miss a replaced record.
    connect(&outgoing, &OutgoingInvoiceViewModel::outgoingInvoiceDraftBuilderChanged, this,
            &OutgoingInvoiceDocRefViewModel::draftChanged);
    // Shown by the draft's type, whichever step chose it.
    connect(&outgoing.draft(), &OutgoingInvoiceDraft::headerChanged, this,
            &OutgoingInvoiceDocRefViewModel::draftChanged);
}

bool OutgoingInvoiceDocRefViewModel::isShown() const
{
    return m_outgoing.outgoingInvoiceDraftBuilder().type() == api::InvoiceTypes::Iade;
}

// Emits without comparing, so an equal list still refreshes the rows. rowsChanged is sent as well
// because docRefRows is built from both lists.
void OutgoingInvoiceDocRefViewModel::setInvoiceDocRefList(api::List<api::InvoiceDocRefDto> list)
{
    m_list = std::move(list);
    emit invoiceDocRefListChanged();
    emit rowsChanged();
}

void OutgoingInvoiceDocRefViewModel::removeListed(const std::string &id)
{
    if (auto kept = withoutRecord(m_list, std::optional(id)))
        setInvoiceDocRefList(std::move(*kept));
}

void OutgoingInvoiceDocRefViewModel::setNotCreated(
    std::vector<std::shared_ptr<api::InvoiceDocRefCreateDtoBuilder>> list)
{
    m_notCreated = std::move(list);
    emit notCreatedDocRefCreateBuilderListChanged();
    emit rowsChanged();
}

void OutgoingInvoiceDocRefViewModel::setCreatedSelectedDocRefToUpdate(
    std::optional<api::InvoiceDocRefDto> ref)
{
    // An equal reference changes nothing and stays silent. This setter leaves the other selection
    // alone, so a caller that switches between stored and waiting rows has to clear the other one
    // itself, as editDocRef does.
    if (ref == m_createdSelected)
        return;
    m_createdSelected = std::move(ref);
    emit selectionChanged();
}

void OutgoingInvoiceDocRefViewModel::setNotCreatedSelectedDocRefToUpdate(
    std::optional<api::InvoiceDocRefCreateDto> ref)
{
    // Done before the comparison, so the link to the edited entry is dropped even when no
    // selection was set. A non-empty ref leaves the link as it was; editDocRef sets it afterwards.
    if (!ref)
        m_notCreatedEdited.reset();
    if (ref == m_notCreatedSelected)
        return;
    m_notCreatedSelected = std::move(ref);
    emit selectionChanged();
}

// Drops waiting references without posting them. With m_invoiceId empty, a later reload through
// getInvoiceDocRefList(m_invoiceId) returns at once instead of bringing the old invoice's rows
// back. An open sheet is not closed here; its texts are refreshed from the empty builder.
void OutgoingInvoiceDocRefViewModel::reset()
{
    setCreatedSelectedDocRefToUpdate(std::nullopt);
    setNotCreatedSelectedDocRefToUpdate(std::nullopt);
    m_invoiceId.reset();
    setInvoiceDocRefList({});
    setNotCreated({});
    m_builder = api::InvoiceDocRefCreateDtoBuilder();
    emit formTextsChanged();
}

QCoro::Task<>
OutgoingInvoiceDocRefViewModel::getInvoiceDocRefList(std::optional<std::string> invoiceId)
{
    // Without an id the current list, the remembered id and the selection all stay as they are.
    if (!invoiceId)
        co_return;
    // Remembered before the request, so the id is kept even when the read fails, and later updates
    // and deletes reload this invoice.
    m_invoiceId = invoiceId;
    const auto companyId = m_companies.currentCompanyId();
    if (!companyId)
        throw MissingDataError("no current company");
    QPointer<OutgoingInvoiceDocRefViewModel> self(this);
    MessageStore &messages = m_messages;
    const auto answer = co_await showOnFailure(
        self, messages,
        withLoading(m_api.group<InvoiceDocRefApi>().getList(*companyId, *invoiceId)));
    if (!self)
        co_return;
    // An answer without data, or with data that holds no list, empties the stored rows rather than
    // keeping the previous ones.
    setInvoiceDocRefList(answer.data && answer.data->data() ? *answer.data->data()
                                                            : api::List<api::InvoiceDocRefDto>());
    // The selections are copies of records from before the reload. Clearing them here is also what
    // ends update mode after a stored reference was updated, as applyInvoiceDocRefForm does not
    // clear that selection itself. A failed read throws before this point and leaves them set.
    setCreatedSelectedDocRefToUpdate(std::nullopt);
    setNotCreatedSelectedDocRefToUpdate(std::nullopt);
}

// Posts one waiting reference and takes it off the list, without a reload, so that a caller
// posting several can reload once at the end. The builder must not be null, and its type is
// overwritten in the shared object itself.
QCoro::Task<> OutgoingInvoiceDocRefViewModel::createInvoiceDocRef(
    std::shared_ptr<api::InvoiceDocRefCreateDtoBuilder> builder, std::string invoiceId)
{
    const auto companyId = m_companies.currentCompanyId();
    if (!companyId)
        throw MissingDataError("no current company");
    builder->setType(api::InvoiceDocRefTypes::Iade);
    // Built before the first await, so a change to the shared builder during the request does not
    // alter what is sent.
    const api::InvoiceDocRefCreateDto body = builder->build();
    QPointer<OutgoingInvoiceDocRefViewModel> self(this);
    MessageStore &messages = m_messages;
    co_await showOnFailure(
        self, messages,
        accepted(withLoading(m_api.group<InvoiceDocRefApi>().create(body, *companyId, invoiceId))));
    if (!self)
        co_return;
    // The posted reference itself leaves the waiting list.
    auto list = m_notCreated;
    // Compares pointers, not values: two waiting entries with the same document number are
    // separate, and just the posted one goes. The list was copied after the await, so entries
    // added during the request are kept.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == builder) {
            list.erase(it);
            break;
        }
    setNotCreated(std::move(list));
}

QCoro::Task<>
OutgoingInvoiceDocRefViewModel::updateInvoiceDocRef(api::InvoiceDocRefUpdateDtoBuilder builder)
{
    const auto companyId = m_companies.currentCompanyId();
    if (!companyId)
        throw MissingDataError("no current company");
    // The request body is fixed here, before anything suspends. A failed write throws out of the
    // await below, so the reload runs only after a successful one.
    const api::InvoiceDocRefUpdateDto body = builder.build();
    QPointer<OutgoingInvoiceDocRefViewModel> self(this);
    MessageStore &messages = m_messages;
    co_await showOnFailure(
        self, messages,
        accepted(withLoading(m_api.group<InvoiceDocRefApi>().update(body, *companyId))));
    if (!self)
        co_return;
    // The write is done: the list's read fails as itself.
    co_await refreshAfterWrite(m_messages, getInvoiceDocRefList(m_invoiceId));
}

QCoro::Task<>
OutgoingInvoiceDocRefViewModel::createNotCreatedDocRefs(std::optional<std::string> invoiceId)
{
    if (!invoiceId)
        co_return;
    // A reference posted while another post of the waiting ones runs would be stored twice.
    ActionGate::Hold posting = m_writing.enter();
    // When the gate is already held, this ends without an error and the entries stay waiting for a
    // later call.
    if (!posting)
        co_return;
    QPointer<OutgoingInvoiceDocRefViewModel> self(this);
    // A copy is needed because createInvoiceDocRef replaces m_notCreated after each post, which
    // would invalidate the loop's iterators. With A, B and C waiting and a failure on B, A has
    // already left the list, B and C remain, and the next call starts at B.
    const auto waiting = m_notCreated;
    for (const auto &builder : waiting) {
        co_await createInvoiceDocRef(builder, *invoiceId);
        if (!self)
            co_return;
    }
    // The posts are done, so the gate opens before the reload and another write need not wait for
    // that read. The reload also runs when nothing was waiting.
    posting.release();
    co_await refreshAfterWrite(m_messages, getInvoiceDocRefList(invoiceId));
}

QCoro::Task<> OutgoingInvoiceDocRefViewModel::updateCreatedDocRef()
{
    if (!m_createdSelected)
        co_return;
    // The document number and date come from the form, the id from the selected record and the
    // invoice id from the last load. The type is set to Iade whatever the stored reference had.
    api::InvoiceDocRefUpdateDtoBuilder update;
    update.setIssueDate(m_builder.issueDate())
        .setDocNo(m_builder.docNo())
        .setId(m_createdSelected->id())
        .setInvoiceId(m_invoiceId)
        .setType(api::InvoiceDocRefTypes::Iade);
    co_await updateInvoiceDocRef(std::move(update));
}

void OutgoingInvoiceDocRefViewModel::keepNotCreatedDocRef()
{
    // Makes a separate builder, so later typing into m_builder cannot reach the kept entry.
    auto kept = std::make_shared<api::InvoiceDocRefCreateDtoBuilder>(m_builder.build().toBuilder());
    auto list = m_notCreated;
    if (isNotCreatedSelected()) {
        // The very entry opened for change; by its number when it went meanwhile.
        auto edited = m_notCreatedEdited.lock();
        // An expired link locks to null, and the search by number takes over. That number is the
        // one the entry had when it was opened: an entry opened as "A1" and changed to "A2" in the
        // form is looked up as "A1" and replaced by the "A2" builder.
        auto it = std::find(list.begin(), list.end(), edited);
        if (!edited || it == list.end())
            it = std::find_if(list.begin(), list.end(), [&](const auto &entry) {
                return entry->docNo() == m_notCreatedSelected->docNo();
            });
        // With no match by pointer or number, the form's values are added as a new entry instead
        // of being lost.
        if (it != list.end())
            *it = kept;
        else
            list.push_back(kept);
        setNotCreatedSelectedDocRefToUpdate(std::nullopt);
    } else {
        list.push_back(kept);
    }
    setNotCreated(std::move(list));
}

QCoro::Task<> OutgoingInvoiceDocRefViewModel::applyInvoiceDocRefForm()
{
    QPointer<OutgoingInvoiceDocRefViewModel> self(this);
    if (isCreatedSelected()) {
        // A failure keeps the sheet open with its values and its selection.
        co_await updateCreatedDocRef();
        if (!self)
            co_return;
    } else {
        keepNotCreatedDocRef();
    }
    // Reached only on success, since an exception from the update skips it. The form is emptied so
    // the next opening does not start with the applied values.
    m_builder = api::InvoiceDocRefCreateDtoBuilder();
    emit formTextsChanged();
    if (m_formSheet)
        m_modals.close(m_formSheet);
}

void OutgoingInvoiceDocRefViewModel::applyDocRefForm()
{
    if (!m_form.validate()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("required_fields_error")));
        return;
    }
    // Apply, delete and createNotCreatedDocRefs share m_writing, which keeps them from changing
    // the lists under one another. Validation comes first, so an incomplete form does not take the
    // gate.
    runOnce(m_writing, m_messages, [this] { return applyInvoiceDocRefForm(); });
}

void OutgoingInvoiceDocRefViewModel::openDocRefForm(bool reset)
{
    // A new entry needs both selections cleared; otherwise applying the form would overwrite the
    // row edited last. editDocRef passes false to keep the values and selection it has just set.
    if (reset) {
        setCreatedSelectedDocRefToUpdate(std::nullopt);
        setNotCreatedSelectedDocRefToUpdate(std::nullopt);
        m_builder = api::InvoiceDocRefCreateDtoBuilder();
        emit formTextsChanged();
    }
    // An open sheet is reused: it shows the new values through formTextsChanged, and no second one
    // is stacked on it.
    if (m_formSheet)
        return;
    m_formSheet = m_modals.showSheet(invoicesQmlUrl(InvoicesQml::DocRefFormSheet));
    QPointer<OutgoingInvoiceDocRefViewModel> self(this);
    m_formSheet->setOnClosed([self] {
        if (self)
            self->m_formSheet = nullptr;
    });
}

void OutgoingInvoiceDocRefViewModel::editDocRef(int row)
{
    // Must come before the cast, which would turn -1 into a huge unsigned index.
    if (row < 0)
        return;
    const auto index = static_cast<std::size_t>(row);
    api::InvoiceDocRefCreateDtoBuilder builder;
    // Stored rows come first. With 2 stored and 3 waiting, row 3 gives 3 - 2 = 1, the second
    // waiting entry, and row 5 gives 3, which is out of range and ignored. The subtraction is
    // reached only when index is at least m_list.size(), so it cannot wrap.
    if (index < m_list.size()) {
        const auto &ref = m_list[index];
        setNotCreatedSelectedDocRefToUpdate(std::nullopt);
        setCreatedSelectedDocRefToUpdate(ref);
        builder.setType(ref.type()).setIssueDate(ref.issueDate()).setDocNo(ref.docNo());
    } else if (index - m_list.size() < m_notCreated.size()) {
        const auto &entry = m_notCreated[index - m_list.size()];
        const api::InvoiceDocRefCreateDto ref = entry->build();
        setCreatedSelectedDocRefToUpdate(std::nullopt);
        setNotCreatedSelectedDocRefToUpdate(ref);
        // Records which entry was opened, as the selection is only a copy of its values and cannot
        // tell two equal entries apart.
        m_notCreatedEdited = entry;
        builder.setType(ref.type()).setIssueDate(ref.issueDate()).setDocNo(ref.docNo());
    } else {
        return;
    }
    m_builder = std::move(builder);
    emit formTextsChanged();
    openDocRefForm(false);
}

QCoro::Task<> OutgoingInvoiceDocRefViewModel::deleteDocRefTask(int row)
{
    if (row < 0)
        co_return;
    const auto index = static_cast<std::size_t>(row);
    QPointer<OutgoingInvoiceDocRefViewModel> self(this);
    if (index < m_list.size()) {
        // Copied out of the list, because the list may be replaced while the request runs and the
        // id is needed afterwards.
        const auto id = m_list[index].id();
        const auto companyId = m_companies.currentCompanyId();
        if (!id || !companyId)
            co_return;
        MessageStore &messages = m_messages;
        co_await showOnFailure(
            self, messages,
            accepted(withLoading(m_api.group<InvoiceDocRefApi>().remove(*id, *companyId))));
        if (!self)
            co_return;
        // The deleted reference leaves the list at once, whatever its reload brings.
        removeListed(*id);
    } else if (index - m_list.size() < m_notCreated.size()) {
        // A waiting reference was not posted yet, so dropping it from memory is enough and no
        // delete request is sent.
        auto list = m_notCreated;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index - m_list.size()));
        setNotCreated(std::move(list));
    } else {
        co_return;
    }
    // The write is done: the list's read fails as itself.
    co_await refreshAfterWrite(m_messages, getInvoiceDocRefList(m_invoiceId));
}

void OutgoingInvoiceDocRefViewModel::deleteDocRef(int row)
{
    runOnce(m_writing, m_messages, [this, row] { return deleteDocRefTask(row); });
}

// The order has to match how editDocRef and deleteDocRefTask read a row index: stored first, then
// waiting. The created flag tells the two kinds apart.
QVariantList OutgoingInvoiceDocRefViewModel::docRefRows() const
{
    QVariantList rows;
    for (const auto &ref : m_list)
        rows.append(QVariantMap {{QStringLiteral("docNo"), textOr(ref.docNo())},
                                 {QStringLiteral("issueDate"), refDateLongText(ref.issueDate())},
                                 {QStringLiteral("created"), true}});
    for (const auto &entry : m_notCreated)
        rows.append(QVariantMap {{QStringLiteral("docNo"), textOr(entry->docNo())},
                                 {QStringLiteral("issueDate"), refDateLongText(entry->issueDate())},
                                 {QStringLiteral("created"), false}});
    return rows;
}

QVariantMap OutgoingInvoiceDocRefViewModel::formTexts()
{
    return {{QStringLiteral("docNo"), docNoText()}, {QStringLiteral("issueDate"), issueDateText()}};
}

QString OutgoingInvoiceDocRefViewModel::docNoText() const
{
    // The builder's getters are not const, hence the cast; m_builder is only read here.
    return textOr(const_cast<api::InvoiceDocRefCreateDtoBuilder &>(m_builder).docNo());
}

QString OutgoingInvoiceDocRefViewModel::issueDateText() const
{
    const auto &date = const_cast<api::InvoiceDocRefCreateDtoBuilder &>(m_builder).issueDate();
    return refDateText(date);
}

void OutgoingInvoiceDocRefViewModel::setDocNo(const QString &docNo)
{
    // Emits no formTextsChanged, so bindings to docNoText keep their earlier value until something
    // else signals.
    m_builder.setDocNo(idOf(docNo));
}

QDateTime OutgoingInvoiceDocRefViewModel::issueDateValue()
{
    const auto &date = m_builder.issueDate();
    return refDateValue(date);
}

QString OutgoingInvoiceDocRefViewModel::pickIssueDate(const QDateTime &picked)
{
    // The converted date is both stored and used for the returned text, so the caller gets the
    // same text that issueDateText gives from now on.
    const api::DateTime date = pickedRefDate(picked);
    m_builder.setIssueDate(date);
    emit formTextsChanged();
    return refDateText(date);
}

QString OutgoingInvoiceDocRefViewModel::toString() const
{
    QStringList builders;
    // Waiting builders appear by type name only, one per entry, so two of them show the count but
    // not their values.
    for (std::size_t i = 0; i < m_notCreated.size(); ++i)
        builders << QStringLiteral("InvoiceDocRefCreateDtoBuilder");
    return storeTextForm({
        {"invoiceDocRefList", rangeText(m_list)},
        {"notCreatedDocRefCreateBuilderList", u'[' + builders.join(QStringLiteral(", ")) + u']'},
        {"createdSelectedDocRefToUpdate", recordTextForm(m_createdSelected)},
        {"notCreatedSelectedDocRefToUpdate", recordTextForm(m_notCreatedSelected)},
        {"isCreatedSelected", textFormOf(isCreatedSelected())},
        {"isNotCreatedSelected", textFormOf(isNotCreatedSelected())},
        {"isUpdateMode", textFormOf(isUpdateMode())},
    });
}

} // namespace brantel
