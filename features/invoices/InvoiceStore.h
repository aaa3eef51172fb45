#pragma once

#include "api/records/company/DocumentFileOutputTypes.h"
#include "api/records/invoice/InvoiceBriefDto.h"
#include "api/records/invoice/InvoiceDto.h"
#include "api/records/invoice/InvoiceNoteDto.h"
#include "api/records/invoice/InvoiceScenarioTypeMapModel.h"
#include "api/records/invoice/InvoiceStatusesAndCountsDto.h"
#include "features/invoices/InvoiceSeams.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class AppSettingsStore;
class CompanyStore;
class KnownFolders;
class MessageStore;
class ModalStack;
class Navigator;

// One entry of an invoice's document type sheet: the invoice shared as a file of `type`, or,
// without a type, its PDF link shown as a QR code.
struct InvoiceShareEntry
{
    std::optional<api::DocumentFileOutputTypes> type {};
    QString labelKey {};
    // A Material Icons code point; 0 where the entry shows an image of the app's own.
    int glyph = 0;
    QString iconSource {};
    friend bool operator==(const InvoiceShareEntry &, const InvoiceShareEntry &) = default;
};

// The document type sheet's entries in its order; the QR entry only when asked for.
std::vector<InvoiceShareEntry> invoiceShareEntries(bool withQr);

// The app-wide invoice state several features share: the drafts of both directions, the counts
// per status of the current period, the last outgoing invoices, the invoice a form works on and
// the drafts made while it is open, the invoice notes, the scenarios and types allowed for a
// receiver act and the brief of one invoice; and the invoice documents.
class InvoiceStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        bool isDraftSuccessfullyCreated READ isDraftSuccessfullyCreated NOTIFY draftIdsChanged)
    Q_PROPERTY(int draftInvoiceCount READ draftInvoiceCount NOTIFY draftInvoicesListChanged)
public:
    InvoiceStore(ApiClient &api, MessageStore &messages, ModalStack &modals, Navigator &navigator,
                 CompanyStore &companies, const AppSettingsStore &settings,
                 QObject *parent = nullptr);
    ~InvoiceStore() override;

    const std::optional<std::string> &outgoingInvoiceDraftId() const { return m_outgoingDraftId; }
    void setOutgoingInvoiceDraftId(std::optional<std::string> id);
    const std::optional<std::string> &incomingInvoiceDraftId() const { return m_incomingDraftId; }
    void setIncomingInvoiceDraftId(std::optional<std::string> id);
    const std::vector<api::InvoiceDto> &draftInvoicesList() const { return m_drafts; }
    void setDraftInvoicesList(std::vector<api::InvoiceDto> list);
    const std::vector<api::InvoiceStatusesAndCountsDto> &invoiceStatusesAndCounts() const
    {
        return m_counts;
    }
    void setInvoiceStatusesAndCounts(std::vector<api::InvoiceStatusesAndCountsDto> list);
    const std::vector<api::InvoiceDto> &lastTransactions() const { return m_lastTransactions; }
    void setLastTransactions(std::vector<api::InvoiceDto> list);
    const std::optional<api::InvoiceDto> &selectedInvoice() const { return m_selectedInvoice; }
    // A read's answer; it also ends a written header below. A read of the selected invoice
    // sent before it lands nowhere.
    void setSelectedInvoice(std::optional<api::InvoiceDto> invoice);
    // What a form has just written its invoice with: until the next read sets the selected
    // invoice, the selected scenario, type and currency are these, so that a failed read after
    // the write leaves the steps after it on what was written, not on the last read.
    struct WrittenHeader
    {
        std::optional<api::InvoiceScenarios> scenario;
        std::optional<api::InvoiceTypes> type;
        std::optional<std::int64_t> currencyId;
    };
    void setWrittenHeader(WrittenHeader header);
    const std::vector<api::InvoiceNoteDto> &invoiceNotes() const { return m_notes; }
    void setInvoiceNotes(std::vector<api::InvoiceNoteDto> list);
    const std::vector<api::InvoiceNoteDto> &defaultInvoiceNotes() const { return m_defaultNotes; }
    void setDefaultInvoiceNotes(std::vector<api::InvoiceNoteDto> list);
    const std::vector<api::InvoiceScenarioTypeMapModel> &invoiceScenarioTypesBasedOnAct() const
    {
        return m_scenarioTypes;
    }
    void setInvoiceScenarioTypesBasedOnAct(std::vector<api::InvoiceScenarioTypeMapModel> list);
    const std::vector<api::InvoiceScenarios> &validScenariosForAct() const
    {
        return m_validScenarios;
    }
    void setValidScenariosForAct(std::vector<api::InvoiceScenarios> list);
    const std::vector<api::InvoiceTypes> &validTypesForScenario() const { return m_validTypes; }
    void setValidTypesForScenario(std::vector<api::InvoiceTypes> list);
    const std::optional<api::InvoiceBriefDto> &invoiceBriefs() const { return m_brief; }
    void setInvoiceBriefs(std::optional<api::InvoiceBriefDto> brief);

    // Computed.
    std::vector<api::InvoiceDto> incomingDraftInvoiceList() const;
    std::vector<api::InvoiceDto> outgoingDraftInvoiceList() const;
    std::optional<api::InvoiceTypes> selectedInvoiceType() const;
    std::optional<std::int64_t> selectedInvoiceCurrencyId() const;
    std::optional<api::InvoiceScenarios> selectedInvoiceScenario() const;
    bool isDraftSuccessfullyCreated() const { return m_outgoingDraftId || m_incomingDraftId; }
    int draftInvoiceCount() const { return int(m_drafts.size()); }

    // Another company has become current: nothing of the last one's invoices is kept.
    void forgetCompanyData();

    // Actions; a failed request is shown and passed on.
    QCoro::Task<> getInvoiceStatusesAndCounts();
    QCoro::Task<> getLastTransactions();
    QCoro::Task<> getDraftInvoices();
    QCoro::Task<> getInvoiceTypesBasedOnScenario(std::optional<api::InvoiceScenarios> scenario);
    // The answer lands only for the latest ask, and, when `owner` is given (what the act was
    // asked for, a receiver's pick), only while the owner lives; a failure then shows only
    // while it lives.
    QCoro::Task<> getInvoiceScenariosAndTypesBasedOnAct(std::optional<std::string> actId,
                                                        const QObject *owner = nullptr);
    // A form left: the lists of its act go, and an ask still on its way lands nowhere.
    void forgetActScenarios();
    // Shows nothing itself.
    QCoro::Task<> getInvoiceNotes(std::optional<QString> filterText = std::nullopt);
    QCoro::Task<> loadInvoiceNotes() { return getInvoiceNotes(); }
    QCoro::Task<> refreshInvoiceCurrentStatus(std::optional<api::InvoiceDto> invoice);
    // An invoice whose status an action changed, in the rows the app shows of it: home's last
    // invoices are read again when they hold it (its place, the counts and the balance follow),
    // a drafts page row takes the fetched invoice, or goes once it is no draft. Nothing is asked
    // when no row shows it. A failure is passed on without a message of its own.
    QCoro::Task<> refreshShownInvoice(std::optional<std::string> invoiceId);
    // A write the backend took deleted the invoice (no status) or moved it to `now`: the rows
    // shown of it follow at once, before any read: the drafts and home's last invoices here,
    // the sales or purchase list (by `direction`) through its hook.
    void showInvoiceWritten(const std::string &invoiceId, api::InvoiceDirection direction,
                            std::optional<api::InvoiceStatuses> now);
    // The same for a write that changed the row otherwise.
    void showInvoiceWritten(const std::string &invoiceId, api::InvoiceDirection direction,
                            const InvoiceRowWrite &written);
    void clearInvoiceSelection();
    QCoro::Task<> showInvoiceDetails(std::optional<api::InvoiceDto> invoice);
    QCoro::Task<std::optional<api::InvoiceDto>> fetchInvoiceById(std::string invoiceId);
    // Reads the invoice into the selection; its answer lands only when the selection has not
    // changed since it was sent (cleared for a new form, written, set, or read again).
    QCoro::Task<> loadSelectedInvoice(std::optional<std::string> invoiceId);

    // Documents, saved in the Downloads folder (the temporary folder when there is none).
    QCoro::Task<> downloadInvoiceDocument(std::optional<api::InvoiceDto> invoice,
                                          api::DocumentFileOutputTypes type,
                                          bool openInViewer = true);
    QCoro::Task<> previewDraftInvoice(std::optional<api::InvoiceDto> invoice);
    QCoro::Task<> showInvoiceDocumentQr(std::optional<api::InvoiceDto> invoice);

    // The action sheets' "preview": a draft or a saved invoice shares its draft preview; any
    // other closes the sheet and fetches its PDF into the viewer (its HTML for a paper invoice,
    // which is shared).
    QCoro::Task<> previewInvoiceFromSheet(std::optional<api::InvoiceDto> invoice);
    // The action sheets' "share": closes the sheet and opens the document type sheet.
    void openInvoiceShareSheetFromSheet(std::optional<api::InvoiceDto> invoice);
    // The document type sheet of the invoice; its QR entry is shown only when asked for. Given a
    // PDF the viewer has written already, its PDF entry shares that file.
    void showInvoiceShareSheet(std::optional<api::InvoiceDto> invoice, bool withQr = true,
                               std::optional<QString> writtenPdf = std::nullopt);
    const std::optional<api::InvoiceDto> &shareSheetInvoice() const { return m_shareInvoice; }
    // The document type sheet's entries, for the invoice it was opened for; started without
    // waiting, failures are shown.
    Q_INVOKABLE void shareInvoiceAs(int documentType);
    Q_INVOKABLE void shareInvoiceQr();
    // The sheet's tiles (labelKey, glyph, iconSource) of invoiceShareEntries, and the tap of
    // the one at `index`.
    Q_INVOKABLE QVariantList shareTiles(bool withQr) const;
    Q_INVOKABLE void shareInvoiceEntry(bool withQr, int index);

    void setListHooks(InvoiceListHooks hooks) { m_listHooks = std::move(hooks); }
    const InvoiceListHooks &listHooks() const { return m_listHooks; }
    void setIncomingListHooks(IncomingInvoiceListHooks hooks)
    {
        m_incomingListHooks = std::move(hooks);
    }
    const IncomingInvoiceListHooks &incomingListHooks() const { return m_incomingListHooks; }
    void setInvoiceDetailsSheet(InvoiceDetailsSheet show) { m_detailsSheet = std::move(show); }
    void setActionSheets(InvoiceActionSheets sheets) { m_actionSheets = std::move(sheets); }
    // Opens the action sheet of the invoice's direction (outgoing unless it is incoming).
    void showActionSheet(const api::InvoiceDto &invoice) const;
    // The same from QML: for the invoice a form just saved, or for a draft of the list by its id;
    // nothing when there is no such invoice.
    Q_INVOKABLE void showSelectedInvoiceActionSheet() const;
    Q_INVOKABLE void showDraftInvoiceActionSheet(const QString &invoiceId) const;
    void setKnownFolders(std::unique_ptr<KnownFolders> folders);

    QString toString() const;

signals:
    // After showInvoiceWritten: an open action sheet of the invoice follows it.
    void invoiceWritten(const std::string &invoiceId, const brantel::InvoiceRowWrite &written);
    void draftIdsChanged();
    void draftInvoicesListChanged();
    void invoiceStatusesAndCountsChanged();
    void lastTransactionsChanged();
    void selectedInvoiceChanged();
    void invoiceNotesChanged();
    void defaultInvoiceNotesChanged();
    void invoiceScenarioTypesBasedOnActChanged();
    void validScenariosForActChanged();
    void validTypesForScenarioChanged();
    void invoiceBriefsChanged();

private:
    QString savedDocumentPath(const QString &fileName) const;
    // False when it held that invoice already.
    bool replaceSelectedInvoice(std::optional<api::InvoiceDto> invoice);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    CompanyStore &m_companies;
    const AppSettingsStore &m_settings;
    std::unique_ptr<KnownFolders> m_folders;
    InvoiceListHooks m_listHooks;
    IncomingInvoiceListHooks m_incomingListHooks;
    InvoiceDetailsSheet m_detailsSheet;
    InvoiceActionSheets m_actionSheets;

    std::optional<std::string> m_outgoingDraftId;
    std::optional<std::string> m_incomingDraftId;
    std::vector<api::InvoiceDto> m_drafts;
    std::vector<api::InvoiceStatusesAndCountsDto> m_counts;
    std::vector<api::InvoiceDto> m_lastTransactions;
    std::optional<api::InvoiceDto> m_selectedInvoice;
    std::optional<WrittenHeader> m_writtenHeader;
    // Counts the changes of the selection and the reads of it sent.
    std::uint64_t m_selectionChanges = 0;
    std::vector<api::InvoiceNoteDto> m_notes;
    std::vector<api::InvoiceNoteDto> m_defaultNotes;
    std::vector<api::InvoiceScenarioTypeMapModel> m_scenarioTypes;
    // Counts the asks of an act's scenarios: only the latest one's answer lands.
    std::uint64_t m_actScenarioAsks = 0;
    std::vector<api::InvoiceScenarios> m_validScenarios;
    std::vector<api::InvoiceTypes> m_validTypes;
    std::optional<api::InvoiceBriefDto> m_brief;
    std::optional<api::InvoiceDto> m_shareInvoice;
    std::optional<QString> m_shareWrittenPdf;
};

// The name of a saved document: the prefix, the cleaned act name, "_", the document number
// cleaned as a whole ("null" without one) and the type's extension.
QString invoiceDocumentFileName(const api::InvoiceDto &invoice, api::DocumentFileOutputTypes type);
// The name of a draft preview: the prefix, the cleaned act name, "_", the issue date as
// "dd MMMM yyyy" in Turkish ("null" without one) and the extension of what the bytes are (".pdf"
// for a PDF, ".html" otherwise).
QString draftPreviewFileName(const api::InvoiceDto &invoice, const QByteArray &bytes);

} // namespace brantel
