#pragma once

#include "api/records/company/DocumentFileOutputTypes.h"
#include "api/records/despatch/DespatchBriefDto.h"
#include "api/records/despatch/DespatchDto.h"
#include "api/records/despatch/DespatchNoteDto.h"
#include "features/despatch/DespatchFilterModel.h"
#include "shell/WriteAction.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/ShownChoice.h"

#include <QDateTime>
#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class DespatchListService;
class InvoiceStore;
class KnownFolders;
class MessageStore;
class ModalStack;
class Navigator;

// The dates a despatch list asks for, as the backend reads them (local wall clock marked UTC).
struct DespatchListRange
{
    QDateTime start;
    QDateTime end;
};

// A date that is already local wall clock marked UTC, as it goes on the wire.
api::DateTime despatchWireDate(const QDateTime &apiUtc);

// The range of a list: the filter's own days when set, each on its side, else the date filter's
// span.
DespatchListRange despatchListRange(const DespatchFilterModel &filter, DateRangeFilterType type,
                                    const QDateTime &now = QDateTime::currentDateTime());

// A despatch's document or receipt advice as a file: prefix, party, number, the type's
// extension; the receipt advice is named apart, so that neither overwrites the other.
QString despatchDocumentFileName(const api::DespatchDto &despatch,
                                 api::DocumentFileOutputTypes type, bool receiptAdvice = false);
// A draft rendering: prefix, party, the issue date ("05_Mart_2024"), named by what the bytes are.
QString despatchDraftFileName(const api::DespatchDto &despatch, const QByteArray &bytes);

// The current company's despatch notes: the outgoing and incoming lists page by page with their
// counts, date filters and filters, the drafts the two forms edit, the despatch a form loaded,
// the company's despatch notes texts and the brief of the details sheet. Its list actions show
// a failed request and pass it on.
class DespatchStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        int outgoingDespatchCount READ outgoingDespatchCount NOTIFY outgoingDespatchesChanged)
    Q_PROPERTY(
        int incomingDespatchCount READ incomingDespatchCount NOTIFY incomingDespatchesChanged)
public:
    DespatchStore(ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
                  const CompanyStore &companies, DespatchListService &listService,
                  InvoiceStore &invoices, QObject *parent = nullptr);
    ~DespatchStore() override;

    const std::optional<std::string> &outgoingDespatchDraftId() const { return m_outgoingDraftId; }
    void setOutgoingDespatchDraftId(std::optional<std::string> id);
    const std::optional<std::string> &incomingDespatchDraftId() const { return m_incomingDraftId; }
    void setIncomingDespatchDraftId(std::optional<std::string> id);
    const std::optional<api::DespatchDto> &selectedDespatch() const { return m_selected; }
    void setSelectedDespatch(std::optional<api::DespatchDto> despatch);

    const QList<api::DespatchDto> &outgoingDespatches() const { return m_outgoing; }
    int outgoingDespatchCount() const { return m_outgoingCount; }
    DateRangeFilterType outgoingDespatchDateFilter() const { return m_outgoingDateFilter; }
    void setOutgoingDespatchDateFilter(DateRangeFilterType type);
    DespatchFilterModel &outgoingDespatchFilterModel() { return m_outgoingFilter; }

    const QList<api::DespatchDto> &incomingDespatches() const { return m_incoming; }
    int incomingDespatchCount() const { return m_incomingCount; }
    DateRangeFilterType incomingDespatchDateFilter() const { return m_incomingDateFilter; }
    void setIncomingDespatchDateFilter(DateRangeFilterType type);
    DespatchFilterModel &incomingDespatchFilterModel() { return m_incomingFilter; }
    const DespatchFilterModel &incomingDespatchFilterModel() const { return m_incomingFilter; }

    const QList<api::DespatchNoteDto> &despatchNotes() const { return m_notes; }
    void setDespatchNotes(QList<api::DespatchNoteDto> notes);
    const QList<api::DespatchNoteDto> &defaultDespatchNotes() const { return m_defaultNotes; }
    void setDefaultDespatchNotes(QList<api::DespatchNoteDto> notes);
    const std::optional<api::DespatchBriefDto> &despatchBriefs() const { return m_brief; }
    void setDespatchBriefs(std::optional<api::DespatchBriefDto> brief);

    const PaginationHelper<api::DespatchDto> &outgoingPaging() const { return m_outgoingPaging; }
    const PaginationHelper<api::DespatchDto> &incomingPaging() const { return m_incomingPaging; }
    // A list page that ends resets its paging: the rows stay, the next fetch starts at 0.
    void resetPaging(bool outgoing) { (outgoing ? m_outgoingPaging : m_incomingPaging).reset(); }
    // The gate of each list's next page.
    ListPager &nextPages(bool outgoing) { return outgoing ? m_outgoingNext : m_incomingNext; }
    // Another company has become current: none of the last one's despatch notes are kept. The
    // filters stay.
    void forgetCompanyData();

    // A page of the outgoing list, after the provider statuses of its range were checked.
    QCoro::Task<> getOutgoingDespatches(bool loadMore = false);
    // A refresh first imports the range's despatch notes from the provider; a failed import
    // ends the load before the list is asked for.
    QCoro::Task<> getIncomingDespatches(bool loadMore = false, bool quiet = true);
    // Asks the provider for the statuses of the range's outgoing despatch notes; any failure is
    // dropped, the list loads all the same.
    QCoro::Task<> checkOutgoingStatuses(QDateTime end, QDateTime start);
    QCoro::Task<> getOutgoingDespatchesExcelDocument();
    QCoro::Task<> getIncomingDespatchesExcelDocument();
    // The given despatch, else the outgoing draft, into selectedDespatch; a failure is passed
    // on without a message.
    QCoro::Task<> getDespatchById(std::optional<std::string> id = std::nullopt);
    // The company's despatch notes, narrowed to those whose text holds searchKey (case
    // sensitive); the defaults are always taken from the whole list. A failure is passed on.
    QCoro::Task<> getDespatchNotes(std::optional<QString> searchKey = std::nullopt);

    // One despatch read again into its place in the list; a despatch the list no longer holds
    // is not added. A failure is passed on without a message.
    QCoro::Task<> getAndReplaceIncomingDespatchById(std::optional<std::string> id);
    QCoro::Task<> getAndReplaceOutgoingDespatchById(std::optional<std::string> id);

    // Changes of one despatch, asked of the backend; the row shows the status the reloaded
    // record brings. Each shows its failure and passes it on; without an id nothing is sent.
    QCoro::Task<> importIncomingDespatch(std::optional<std::string> id);
    // A receipt advice: the sheet closes and the row is reloaded whatever the answer.
    QCoro::Task<> confirmIncomingDespatch(std::optional<std::string> id);
    QCoro::Task<> rejectIncomingDespatch(std::optional<std::string> id, QString reason);
    QCoro::Task<> saveIncomingDespatch(std::optional<std::string> id);
    QCoro::Task<> deleteIncomingDespatch(std::optional<std::string> id);
    // Signs the draft, then asks whether to send it on to the provider.
    QCoro::Task<> saveOutgoingDespatch(std::optional<std::string> id);
    QCoro::Task<> sendOutgoingDespatch(std::optional<std::string> id);
    QCoro::Task<> setSavedOutgoingDespatchAsDraft(std::optional<std::string> id);
    QCoro::Task<> deleteOutgoingDespatch(std::optional<std::string> id);
    QCoro::Task<> processOutgoingReceipt(std::optional<api::DespatchDto> despatch);

    // The brief of the details sheet; a failure is shown and passed on.
    QCoro::Task<> getDespatchBriefs(std::optional<std::string> id);
    // Asks the provider for the despatch's live status, then reads its brief again.
    QCoro::Task<> getGIBLiveStatus(std::optional<api::DespatchDto> despatch);

    // Documents saved in the Downloads folder. The previews of a despatch or its receipt advice
    // close the row's sheet and open the viewer; a draft rendering and a typed document are
    // shared. A failed download or write is shown and passed on, except that of a typed
    // document, which is only passed on.
    QCoro::Task<> previewOutgoingDespatch(api::DespatchDto despatch);
    QCoro::Task<> previewOutgoingReceipt(api::DespatchDto despatch);
    QCoro::Task<> previewOutgoingDraftDespatch(api::DespatchDto despatch);
    QCoro::Task<> getDespatchDocument(api::DespatchDto despatch, api::DocumentFileOutputTypes type);
    QCoro::Task<> previewIncomingDespatch(api::DespatchDto despatch);
    QCoro::Task<> previewIncomingReceipt(api::DespatchDto despatch);
    QCoro::Task<> previewIncomingDraftDespatch(api::DespatchDto despatch);

    // The invoice made from an outgoing despatch: a draft or signed one as its draft rendering,
    // any other as its PDF in the viewer.
    QCoro::Task<> previewOutgoingDespatchInvoice(std::optional<std::string> invoiceId);

    void setKnownFolders(std::unique_ptr<KnownFolders> folders);

signals:
    void draftIdsChanged();
    void selectedDespatchChanged();
    void outgoingDespatchesChanged();
    void incomingDespatchesChanged();
    void outgoingDespatchDateFilterChanged();
    void incomingDespatchDateFilterChanged();
    void despatchNotesChanged();
    void defaultDespatchNotesChanged();
    void despatchBriefsChanged();

private:
    // What a list's rows are read for: its date chip and its filter (none for a preset range).
    struct ListChoice
    {
        DateRangeFilterType range = DateRangeFilterType::today;
        DespatchFilterModel filter;
    };
    // A first page read for the list's choice held now; failed while no later one began, the
    // chip, the filter and the paging go back to those of the rows shown.
    QCoro::Task<> readForChoice(bool outgoing, QCoro::Task<> read);
    QCoro::Task<> readOutgoingDespatches(bool loadMore);
    QCoro::Task<> readIncomingDespatches(bool loadMore, bool quiet);
    enum class Reload { Incoming, Outgoing, IncomingList, OutgoingList };
    // What a change does around its request.
    struct ChangeSteps
    {
        Reload reload = Reload::Outgoing;
        // The top route (the sheet the change started from) closes once the change is done.
        bool closes = false;
        QString successKey {};
        // The status the change gives the row, shown until the reloaded row brings its own.
        std::optional<api::DespatchStatuses> doneStatus {};
        // The receipt advice status the change gives the row, the same way.
        std::optional<api::ReceiptAdviceStatuses> doneReceiptStatus {};
        // A delete takes the row out at once.
        bool removesRow = false;
        // A refused receipt advice still reloads the row; a confirm also closes its sheet,
        // while a rejection's form stays open with the reason typed into it.
        bool failureReloads = false;
        bool failureCloses = false;
    };
    // Makes a change's request. Callers name it before awaiting applyChange: a closure made
    // inside the awaited call would be destroyed twice.
    using ChangeRequest = std::function<QCoro::Task<>()>;
    // One change at a time: `request` makes the change's request when none runs; false when
    // one ran already and nothing was sent. A refused change is shown and passed on; a failed
    // reload after a done change is shown as the reload's own and ends there.
    QCoro::Task<bool> applyChange(ChangeRequest request, std::string id, ChangeSteps steps);
    void showDone(const ChangeSteps &steps, const std::string &id);
    QCoro::Task<> reload(Reload what, const std::string &id);
    QCoro::Task<> replaceById(bool outgoing, std::optional<std::string> id);
    QCoro::Task<> checkAndGetDespatchesFromSvcProvider(bool quiet);
    QCoro::Task<> previewDocument(api::DespatchDto despatch, bool outgoing, bool receiptAdvice);
    QCoro::Task<> previewDraft(api::DespatchDto despatch, bool outgoing);
    // The path written; a failed write is shown and thrown.
    QString writeDocument(const QString &fileName, const QByteArray &bytes);
    QCoro::Task<> exportList(bool outgoing);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    DespatchListService &m_listService;
    InvoiceStore &m_invoices;
    std::unique_ptr<KnownFolders> m_folders;
    ActionGate m_changing;

    std::optional<std::string> m_outgoingDraftId;
    std::optional<api::DespatchDto> m_selected;
    QList<api::DespatchDto> m_outgoing;
    int m_outgoingCount = 0;
    DateRangeFilterType m_outgoingDateFilter = DateRangeFilterType::today;
    DespatchFilterModel m_outgoingFilter;
    QList<api::DespatchNoteDto> m_notes;
    QList<api::DespatchNoteDto> m_defaultNotes;
    std::optional<api::DespatchBriefDto> m_brief;
    std::optional<std::string> m_incomingDraftId;
    QList<api::DespatchDto> m_incoming;
    int m_incomingCount = 0;
    DespatchFilterModel m_incomingFilter;
    DateRangeFilterType m_incomingDateFilter = DateRangeFilterType::today;
    PaginationHelper<api::DespatchDto> m_outgoingPaging;
    PaginationHelper<api::DespatchDto> m_incomingPaging;
    ListPager m_outgoingNext;
    ListPager m_incomingNext;
    ShownChoice<ListChoice> m_outgoingShown {ListChoice()};
    ShownChoice<ListChoice> m_incomingShown {ListChoice()};
};

} // namespace brantel
