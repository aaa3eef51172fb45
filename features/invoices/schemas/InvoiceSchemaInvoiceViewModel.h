#pragma once

#include "api/records/act/ActAddressDto.h"
#include "api/records/act/ActContactBaseDto.h"
#include "api/records/act/ActCreateDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/invoice/GibUserAliasDto.h"
#include "api/records/invoice/InvoiceItemCreateDto.h"
#include "api/records/invoice/InvoiceItemSchemaDto.h"
#include "api/records/invoice/InvoiceSchemaDto.h"
#include "api/records/invoice/OutgoingInvoiceCreateDto.h"
#include "features/invoices/lines/ExportLineRule.h"
#include "shell/WriteAction.h"
#include "ui_kit/lists/ListPager.h"
#include "ui_kit/lists/PaginationHelper.h"
#include "ui_kit/lists/RecordListModel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace brantel {

class ApiClient;
class CompanyStore;
class DefinitionStore;
class InvoiceStore;
class MessageStore;
class ModalStack;
class Navigator;
class QuickOtherTaxesViewModel;
class QuickTaxExemptsViewModel;
class QuickTevkifatViewModel;

// An item template of a schema as the line of a new invoice; the invoice id comes later.
api::InvoiceItemCreateDtoBuilder schemaItemToCreateBuilder(const api::InvoiceItemSchemaDto &line);

// What is known of the chosen receiver: its invoice addresses, contacts and e-invoice aliases.
struct SelectedActDetails
{
    std::optional<api::ActDto> act;
    api::List<api::ActAddressDto> invoiceAddresses;
    api::List<api::ActContactBaseDto> contacts;
    api::List<api::GibUserAliasDto> gibAliases;
};

// A new outgoing draft from a stored schema on one page: the schema's header, a receiver among
// the accounts that may receive its scenario, and its items with quantity and unit price still
// open. Saving posts the header, then each item, and ends on the sales list with the new draft's
// action sheet.
class InvoiceSchemaInvoiceViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap receiver READ receiver NOTIFY selectedActChanged)
    Q_PROPERTY(bool isSelectedActLocked READ isSelectedActLocked NOTIFY selectedActChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(QVariantList eligibleActRows READ eligibleActRows NOTIFY eligibleActsChanged)
    // The same rows as the picker shows them: a next page is appended to the rows shown.
    Q_PROPERTY(RecordListModel *eligibleActModel READ eligibleActModel CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY itemCountChanged)
    // Rises with every change of an item, so the cards read their texts again.
    Q_PROPERTY(int itemsRevision READ itemsRevision NOTIFY itemsChanged)
public:
    struct Services
    {
        ApiClient &api;
        MessageStore &messages;
        ModalStack &modals;
        Navigator &navigator;
        CompanyStore &companies;
        DefinitionStore &definitions;
        InvoiceStore &invoices;
        QuickTevkifatViewModel &tevkifat;
        QuickTaxExemptsViewModel &exempts;
        QuickOtherTaxesViewModel &otherTaxes;
        // Opens the quick receiver form for this page; the act it creates comes back to
        // findCreatedAct.
        std::function<QCoro::Task<>(QString searchText, InvoiceSchemaInvoiceViewModel &page)>
            openReceiverForm;
    };
    explicit InvoiceSchemaInvoiceViewModel(Services services, QObject *parent = nullptr);

    const api::OutgoingInvoiceCreateDtoBuilder &invoiceDtoBuilder() const { return m_invoice; }
    api::OutgoingInvoiceCreateDtoBuilder &invoiceDtoBuilder() { return m_invoice; }
    const std::optional<api::ActDto> &selectedAct() const { return m_selectedAct; }
    const api::ActCreateDtoBuilder &actCreateBuilder() const { return m_actCreate; }
    api::ActCreateDtoBuilder &actCreateBuilder() { return m_actCreate; }
    // The new invoice's items, in the schema's order.
    const QList<api::InvoiceItemCreateDto> &invoiceItems() const { return m_items; }
    const QList<api::ActDto> &eligibleActs() const { return m_eligible; }
    const SelectedActDetails &actDetails() const { return m_details; }
    bool isSelectedActLocked() const;
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QVariantMap receiver() const;
    QVariantList eligibleActRows() const;
    RecordListModel *eligibleActModel() { return &m_eligibleRows; }
    int itemCount() const { return int(m_items.size()); }
    int itemsRevision() const { return m_revision; }

    // The schema's header and items on fresh builders; the receiver goes.
    QCoro::Task<> initInvoiceBuilder(api::InvoiceSchemaDto schema);
    // From the schema list: the form page with the receiver picker over it.
    QCoro::Task<> startInvoiceFromSchema(api::InvoiceSchemaDto schema);
    QCoro::Task<> selectAct(std::optional<api::ActDto> act);
    QCoro::Task<> getEligibleInvoiceActsByScenario(bool loadMore = false);
    // The new receiver form, opened on `searchText`.
    QCoro::Task<> openCreateForm(QString searchText);
    // Posts the draft and its items; false when a check refused it (the message is shown).
    // `form` is the page saved from (none: the view model): a draft still waiting for the
    // period when it has gone sends nothing.
    QCoro::Task<bool> submit(const QObject *form = nullptr);
    QCoro::Task<> addItemsToRepeatInvoice(std::string invoiceId);
    // The locked receiver's typed name and tax office go into the draft.
    void applyLockedActName();
    bool validateBeforeSubmit();
    // The receiver is created elsewhere: the picker looks for it by its tax number.
    QCoro::Task<> findCreatedAct(QString taxNumber);

    Q_INVOKABLE void showEligibleActPicker();
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void loadMoreActs();
    Q_INVOKABLE void pickEligibleAct(int index);
    // The picker's "+": the form opens on the text as typed, also before its search has run.
    Q_INVOKABLE void startCreateForm(const QString &typed);
    Q_INVOKABLE void clearReceiver();
    Q_INVOKABLE void setLockedActName(const QString &name);
    Q_INVOKABLE QVariantMap itemCard(int index) const;
    Q_INVOKABLE void setItemQuantity(int index, const QString &text);
    Q_INVOKABLE void setItemUnitPrice(int index, const QString &text);
    Q_INVOKABLE void save(QObject *form = nullptr);

    bool isSelectActAbroad() const;
    QString toString() const;

    // The company is left: the invoice drafted from a schema, its receiver, lines and the acts
    // offered go, with what a save had written of it.
    void forgetCompanyData();

signals:
    void selectedActChanged();
    void searchTextChanged();
    void eligibleActsChanged();
    void itemCountChanged();
    void itemsChanged();

private:
    QCoro::Task<> initStores();
    QCoro::Task<> loadActDetails(api::ActDto act);
    void setItems(QList<api::InvoiceItemCreateDto> items);
    void itemEdited();
    // The export rule on a line of the invoice being drafted.
    ExportLineVerdict exportVerdictOf(const api::InvoiceItemCreateDto &item);

    Services m_services;
    api::OutgoingInvoiceCreateDtoBuilder m_invoice;
    // Mutable: a builder reads its fields only through non-const getters.
    mutable api::ActCreateDtoBuilder m_actCreate;
    std::optional<api::ActDto> m_selectedAct;
    std::optional<api::InvoiceSchemaDto> m_schema;
    SelectedActDetails m_details;
    QList<api::InvoiceItemCreateDto> m_items;
    // The draft's invoice type, which names an item's exemption.
    std::optional<api::InvoiceTypes> m_type;
    QList<api::ActDto> m_eligible;
    RecordListModel m_eligibleRows;
    // The picker's next-page load running: a load-more while it runs asks for nothing.
    ListPager m_actPager;
    PaginationHelper<api::ActDto> m_actPages;
    QString m_searchText;
    int m_revision = 0;
    bool m_saving = false;
    // What a save the backend took so far: the draft's id and how many lines went.
    std::optional<std::string> m_createdInvoiceId;
    int m_postedItems = 0;
};

} // namespace brantel
