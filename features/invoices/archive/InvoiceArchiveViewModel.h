#pragma once

#include "api/records/company/DocumentFileOutputTypes.h"
#include "api/records/invoice/InvoiceScenarios.h"
#include "api/records/invoice/InvoiceTypes.h"
#include "api/records/invoice/InvoiceUblDefaultFilter.h"
#include "api/records/invoice/InvoiceUblDto.h"
#include "api/records/invoice/InvoiceUblExportParamDto.h"
#include "api/records/invoice/InvoiceUblFilterDto.h"
#include "ui_kit/AppEnums.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"
#include "ui_kit/lists/ShownChoice.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brantel {

class ApiClient;
class CompanyStore;
class KnownFolders;
class MessageStore;
class ModalStack;
class Navigator;

// The archive list's own range and filters; the custom dates are local dates.
struct InvoiceArchiveFilterModel
{
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<std::string> criteriaStr;
    std::optional<api::InvoiceScenarios> scenario;
    std::optional<api::InvoiceTypes> type;
};

// One kind of document an archive zip can hold.
struct InvoiceArchiveExportChoice
{
    QString label;
    InvoiceArchiveExportModelType type;
    bool selected = true;
};

// What the archive export needs beyond the list: who is signed in, the zip's own download
// (the backend's answer or a failure), and where the saved zips are shown.
struct InvoiceArchiveExportSeams
{
    std::function<QString()> userId;
    std::function<QString()> accessToken;
    std::function<void()> openArchiveFiles;
    // Closes the message on screen, when a tap on it leads elsewhere.
    std::function<void()> closeMessage;
};

// The UBL archive of the current company period: the periods it proposes, the paged list of a
// range with its search, scenario and type filters, one archived document, and the zip of the
// listed range saved under Downloads/<user>/<company>/invoice_archives.
class InvoiceArchiveViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::RecordListModel *rows READ rows CONSTANT)
    Q_PROPERTY(int invoiceCount READ invoiceCount NOTIFY invoiceListChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY invoiceListChanged)
    Q_PROPERTY(int dateFilter READ dateFilter NOTIFY filterChanged)
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY filterChanged)
    Q_PROPERTY(QString criteriaStr READ criteriaStr WRITE setCriteriaStr NOTIFY filterChanged)
    Q_PROPERTY(QVariant scenario READ scenario NOTIFY filterChanged)
    Q_PROPERTY(QVariant type READ type NOTIFY filterChanged)
    Q_PROPERTY(QVariantList defaultRows READ defaultRows NOTIFY defaultFilterListChanged)
    Q_PROPERTY(QVariantList exportChoices READ exportChoicesVariant NOTIFY exportChoicesChanged)
    Q_PROPERTY(
        bool isArchivedZipLoading READ isArchivedZipLoading NOTIFY isArchivedZipLoadingChanged)
    Q_PROPERTY(QString zipProgressText READ zipProgressText NOTIFY zipProgressChanged)
public:
    static constexpr int exportLimit = 200;
    static constexpr std::chrono::seconds exportTimeout {420};
    static constexpr std::chrono::milliseconds messageDuration {5000};

    InvoiceArchiveViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                            Navigator &navigator, const CompanyStore &companies,
                            InvoiceArchiveExportSeams seams, QObject *parent = nullptr);
    ~InvoiceArchiveViewModel() override;

    // Where documents and zips are written; the system's folders unless a test gives others.
    void setKnownFolders(std::unique_ptr<KnownFolders> folders);
    const KnownFolders &knownFolders() const { return *m_folders; }
    // The clock of the presets and the saved zip's time; the system's unless a test gives one.
    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    // How long the zip's answer may keep the worker waiting; the long exports' unless a test
    // gives a shorter one.
    void setExportTimeout(std::chrono::milliseconds timeout) { m_exportTimeout = timeout; }

    const QList<api::InvoiceUblDto> &invoiceList() const { return m_invoices; }
    int invoiceCount() const { return m_invoiceCount; }
    // Shown by the list page; nothing changes it.
    double invoiceTotal() const { return 0; }
    bool hasMore() const { return m_invoiceCount > m_invoices.size(); }
    DateRangeFilterType archiveDateFilter() const { return m_dateFilter; }
    void setArchiveDateFilter(DateRangeFilterType type);
    InvoiceArchiveFilterModel &filter() { return m_filter; }
    const QList<api::InvoiceUblDefaultFilter> &defaultFilterList() const { return m_defaults; }
    bool isArchivedZipLoading() const { return m_zipLoading > 0; }
    // Bytes of the zips under way received so far, so that a slow export shows it is moving.
    qint64 zipReceived() const { return m_zipReceived; }
    QString zipProgressText() const;
    std::vector<InvoiceArchiveExportChoice> &exportChoices() { return m_choices; }
    // The export's request with its filter, reused by every export.
    api::InvoiceUblExportParamDtoBuilder &exportParams() { return m_exportParams; }

    RecordListModel *rows() { return &m_rows; }
    int dateFilter() const { return int(m_dateFilter); }
    QString rangeText() const;
    QString criteriaStr() const;
    void setCriteriaStr(const QString &text);
    QVariant scenario() const;
    QVariant type() const;
    QVariantList defaultRows() const;
    QVariantList exportChoicesVariant() const;

    // The range the list and the export ask for, as the backend reads it.
    std::pair<QDateTime, QDateTime> requestRange() const;
    QString toString() const;

    QCoro::Task<> loadDefaultFilters();
    QCoro::Task<> loadInvoiceList(bool loadMore = false);
    // A proposed period becomes the list's custom range; the list is loaded, then shown.
    QCoro::Task<> openDefaultFilter(api::InvoiceUblDefaultFilter period);
    // Sets the export's three kinds from the choices.
    void applyExportChoices();
    // The zip of the listed range: refused past the limit for PDF or UBL, fetched with a long
    // time-out, written and recorded, and only then reported as created.
    QCoro::Task<> exportArchiveBody();
    // The zip's bytes, or none after a failure or an empty answer (each shown).
    QCoro::Task<std::optional<QByteArray>> downloadArchiveZip(api::InvoiceUblExportParamDto params);
    // The archived document of one invoice, written to Downloads; a PDF to open goes to the
    // viewer, anything else to the share sheet.
    QCoro::Task<> downloadArchiveDocument(api::InvoiceUblDto record,
                                          api::DocumentFileOutputTypes type, bool open = true);

    // The pages' actions, started without waiting; failures are shown.
    Q_INVOKABLE void openDefaultPage();
    Q_INVOKABLE void reloadDefaults();
    Q_INVOKABLE void openPeriod(int index);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void loadMore();
    Q_INVOKABLE void chooseRange(int type);
    Q_INVOKABLE void removeRange();
    Q_INVOKABLE void openFilter();
    Q_INVOKABLE QString filterStartText() const;
    Q_INVOKABLE QString filterEndText() const;
    Q_INVOKABLE QVariantList scenarioOptions() const;
    Q_INVOKABLE QVariantList typeOptions() const;
    Q_INVOKABLE void setScenario(const QVariant &value);
    Q_INVOKABLE void setType(const QVariant &value);
    // The sheet's two "yyyy-MM-dd" texts; one that does not read leaves that end to the range.
    Q_INVOKABLE void applyFilter(const QString &startText, const QString &endText);
    Q_INVOKABLE void openExportSheet();
    Q_INVOKABLE void toggleChoice(int index);
    Q_INVOKABLE void applyExport();
    // A row's documents: "preview" opens its PDF, "ubl" and "pdf" share one.
    Q_INVOKABLE void openDocument(int row, const QString &kind);
    Q_INVOKABLE void openSavedArchives();

    // The company is left: its archived invoices and their count go; the filter stays.
    void forgetCompanyData();

signals:
    void invoiceListChanged();
    void filterChanged();
    void defaultFilterListChanged();
    void exportChoicesChanged();
    void isArchivedZipLoadingChanged();
    void zipProgressChanged();

private:
    // What the archive's rows are read for: the date chip and the filter (none for a preset).
    struct Choice
    {
        DateRangeFilterType range = DateRangeFilterType::thisMonth;
        InvoiceArchiveFilterModel filter;
    };
    QCoro::Task<> readInvoiceList(bool loadMore);
    void setInvoices(QList<api::InvoiceUblDto> invoices, int count, bool nextPage);
    void setZipLoading(bool loading);
    void addZipReceived(qint64 bytes);
    QCoro::Task<> loadThenOpenDefaults();
    QCoro::Task<> saveZip(QByteArray bytes, QDateTime start, QDateTime end, qint64 count);

    ApiClient &m_api;
    MessageStore &m_messages;
    ModalStack &m_modals;
    Navigator &m_navigator;
    const CompanyStore &m_companies;
    InvoiceArchiveExportSeams m_seams;
    std::unique_ptr<KnownFolders> m_folders;
    std::function<QDateTime()> m_now;
    std::chrono::milliseconds m_exportTimeout = exportTimeout;

    QList<api::InvoiceUblDto> m_invoices;
    int m_invoiceCount = 0;
    DateRangeFilterType m_dateFilter = DateRangeFilterType::thisMonth;
    QList<api::InvoiceUblDefaultFilter> m_defaults;
    int m_zipLoading = 0;
    qint64 m_zipReceived = 0;
    InvoiceArchiveFilterModel m_filter;
    PaginationHelper<api::InvoiceUblDto> m_pager;
    ListPager m_nextPages;
    std::vector<InvoiceArchiveExportChoice> m_choices;
    api::InvoiceUblExportParamDtoBuilder m_exportParams;
    RecordListModel m_rows;
    // A first page that fails puts the chip, the filter and the paging back on those of the
    // rows shown.
    ShownChoice<Choice> m_shownChoice {Choice()};
};

// The row of an archived invoice as the list shows it: receiver, number, amount, type, date
// and the status chip's text and colour.
QVariantMap invoiceArchiveRow(const api::InvoiceUblDto &record);

} // namespace brantel
