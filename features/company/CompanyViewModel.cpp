/*
 * Runs the company form, for a new company or an existing one, together with the company list's
 * rows, the logo and signature pictures and the tax payer lookup. openCompanyForm resets the
 * builders, loads a company when given an id, and pushes the page; formPageShown starts an empty
 * form when nothing was prepared. Edits in m_form go into m_companyBuilder, from which addCompany
 * and saveCompany build their requests. m_saving marks each opening of the form, so answers meant
 * for an earlier opening can be kept off the current one. m_updateCompany holds the company being
 * edited and is empty for a new one.
 */
#include "features/company/CompanyViewModel.h"

#include "api/records/act/AddressConversions.h"
#include "api/records/act/ContactInfoDto.h"
#include "api/records/company/CompanyImageDto.h"
#include "api/records/company/CompanyUpdateDto.h"
#include "api/records/framework/AddressWithContactCreateDto.h"
#include "api/records/framework/IdNameModel.h"
#include "api/rest/CompanyApi.h"
#include "features/company/AppSettingsStore.h"
#include "features/company/CompanyRowMenus.h"
#include "features/company/CompanyStore.h"
#include "features/definitions/DefinitionStore.h"
#include "features/session/UserStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "platform/FilePicker.h"
#include "platform/KitLocale.h"
#include "platform/LeastWait.h"
#include "platform/Logger.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/FormSaveGate.h"
#include "shell/MessageStore.h"
#include "shell/OpeningRead.h"
#include "shell/StoreTextForm.h"
#include "shell/WithLoading.h"
#include "shell/WriteAction.h"
#include "ui_kit/format/RecordText.h"
#include "ui_kit/forms/PageValues.h"
#include "ui_kit/modals/ModalStack.h"
#include "ui_kit/modals/NavigationSteps.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVariantMap>

#include <stdexcept>
#include <utility>

namespace brantel {

namespace {

const QString companyFormRoute = QStringLiteral("/company-form");
constexpr int imageWidth = 175;
// A row's sheet closes before the form opens on its company.
constexpr std::chrono::milliseconds rowSheetCloses(500);

// The thirteen fields that the form edits and that an update sends.
template<typename From, typename To> void copyCompanyFields(From &from, To &to)
{
    // Each field is overwritten, also with an unset value. From is deduced, so a const record and
    // a mutable builder both fit. A field left out here is neither loaded for editing nor sent in
    // an update.
    to.setName(from.name())
        .setVknTckn(from.vknTckn())
        .setMersisNo(from.mersisNo())
        .setTradeRegisterNo(from.tradeRegisterNo())
        .setMainCurrencyId(from.mainCurrencyId())
        .setTaxOfficeName(from.taxOfficeName())
        .setTimeZoneOffset(from.timeZoneOffset())
        .setCompanyEmail(from.companyEmail())
        .setCompanyPhone(from.companyPhone())
        .setContactName(from.contactName())
        .setContactSurname(from.contactSurname())
        .setContactEmail(from.contactEmail())
        .setPartnerCode(from.partnerCode());
}

// Gives the first role that belongs to the signed-in user, or none. The user is read on each call,
// so rows built after a change of user follow it.
std::optional<api::CompanyRoleDto> roleOfUser(const api::CompanyWithRolesDto &company)
{
    if (!company.roles())
        return std::nullopt;
    const auto userId = serviceLocator().get<UserStore>().currentUser().id();
    for (const auto &role : *company.roles())
        if (role.userId() == userId)
            return role;
    return std::nullopt;
}

// Stands in for a picture's bytes by their count: the base64 text "AAAA" decodes to three bytes
// and gives [3 bytes], an empty one gives [].
QString base64TextForm(const QString &text)
{
    return text.isEmpty()
        ? QStringLiteral("[]")
        : QStringLiteral("[%1 bytes]").arg(QByteArray::fromBase64(text.toLatin1()).size());
}

} // namespace

// Ties the form object to the builders. Edits flow from m_form to m_companyBuilder, and for a new
// company the contact fields flow on into the address contact held by m_editor. m_editor also gets
// m_saving by address, so both use the same gate.
CompanyViewModel::CompanyViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                   Navigator &navigator, CompanyStore &companies,
                                   DefinitionStore &definitions, AppSettingsStore &settings,
                                   QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_messages(messages)
    , m_modals(modals)
    , m_navigator(navigator)
    , m_companies(companies)
    , m_definitions(definitions)
    , m_settings(settings)
    , m_editor(m_addressBuilder, m_contactBuilder, definitions, messages, &m_saving)
{
    connect(&definitions, &DefinitionStore::definitionsChanged, this,
            &CompanyViewModel::currenciesChanged);
    connect(&companies, &CompanyStore::companiesChanged, this,
            &CompanyViewModel::companyRowsChanged);
    // What openCompanyForm prepared is for the page it pushed, and only while that is on top.
    connect(&navigator, &Navigator::stackChanged, this, [this] {
        // Leaving or covering the form page drops the mark, so a later visit through formPageShown
        // starts empty and does not show what an earlier opening had loaded.
        if (m_navigator.currentRoute() != companyFormRoute)
            m_formPrepared = false;
    });
    writeEditsInto(m_form, m_companyBuilder);
    using F = forms::CompanyDetailsForm;
    using C = forms::ContactForm;
    // Connects one form signal to one contact setter: typing the contact name "Ada" sets the
    // address contact's first name to "Ada". Nothing is copied while showBuilder loads the form,
    // since those signals are no edits, nor in update mode, where the address is not sent.
    const auto mirror = [this](auto changed, auto read, auto write) {
        connect(&m_form, changed, this, [this, read, write] {
            if (!m_showingBuilder && !isUpdateMode())
                (m_editor.contact()->*write)((m_form.*read)());
        });
    };
    mirror(&F::contactNameChanged, &F::contactName, &C::setFirstName);
    mirror(&F::contactSurnameChanged, &F::contactSurname, &C::setLastName);
    mirror(&F::companyEmailChanged, &F::companyEmail, &C::setEmail);
    mirror(&F::companyPhoneChanged, &F::companyPhone, &C::setMainCellPhone);
    connect(&m_form, &forms::CompanyDetailsForm::partnerCodeChanged, this, [this] {
        // Setting the normalised code raises the same signal again; the second pass finds code and
        // text equal and stops. Typing "ab 1" leads to "AB1" that way.
        const QString code = partnerCodeOf(m_form.partnerCode());
        if (!m_showingBuilder && code != m_form.partnerCode())
            m_form.setPartnerCode(code);
    });
}

CompanyViewModel::~CompanyViewModel() = default;

QByteArray CompanyViewModel::selectedLogoImageBytes() const
{
    return QByteArray::fromBase64(m_companyLogo.toLatin1());
}

QByteArray CompanyViewModel::selectedSignImageBytes() const
{
    return QByteArray::fromBase64(m_companySign.toLatin1());
}

bool CompanyViewModel::partnerCodeLocked() const
{
    // Looks at the company as loaded, not at the builder, so a code typed into an open form does
    // not lock its own field.
    return m_updateCompany && !m_updateCompany->partnerCode().value_or(std::string()).empty();
}

QVariantList CompanyViewModel::currencies() const
{
    QVariantList items;
    for (const auto &currency : m_definitions.currencies())
        items.append(
            QVariantMap {{"id", optionalId(currency.id())}, {"name", textOr(currency.name())}});
    return items;
}

QVariantList CompanyViewModel::companyRows() const
{
    QVariantList rows;
    for (const auto &company : m_companies.companies()) {
        const std::optional<api::CompanyRoleDto> role = roleOfUser(company);
        const QString roleName = role ? textOr(role->roleName()) : QString();
        rows.append(QVariantMap {
            {"id", textOr(company.id())},
            {"name", textOr(company.name())},
            {"vknTckn", textOr(company.vknTckn())},
            {"roleName", roleName},
            {"canOpenUsers", canOpenCompanyUsers(role)},
            {"menu", menuVariant(companyRowMenuEntries(role))},
        });
    }
    return rows;
}

// Empties the form like startEmptyForm but asks for no definitions, as init is not called. The
// gates are reopened first, so answers still on their way no longer count as belonging to the
// current form.
void CompanyViewModel::forgetCompanyData()
{
    m_saving.reopen();
    m_imageWriting.reopen();
    m_formPrepared = false;
    m_updateCompany = std::nullopt;
    m_updateAddress = std::nullopt;
    m_companyLogo.clear();
    m_companySign.clear();
    emit imagesChanged();
    replaceBuilders();
}

// Expects m_updateCompany to be set or cleared already, because the signal at the end makes
// listeners read the target again. m_editor is told separately, since address and contact have
// changed here without passing through it.
void CompanyViewModel::replaceBuilders()
{
    m_companyBuilder = api::CompanyCreateDtoBuilder();
    m_addressBuilder = api::AddressBaseDtoBuilder();
    m_contactBuilder = api::ContactInfoBaseDtoBuilder();
    showBuilder();
    m_editor.buildersWereReplaced();
    emit updateTargetChanged();
}

void CompanyViewModel::showBuilder()
{
    // The default currency goes into the builder and not just onto the screen, so it is also what
    // gets sent. A loaded company without a currency receives it too.
    if (!m_companyBuilder.mainCurrencyId())
        m_companyBuilder.setMainCurrencyId(m_settings.defaultCurrencyId());
    // load raises the form's change signals; the flag keeps the constructor's handlers from taking
    // them for typing. The rollback restores it on every way out, an exception included.
    const QScopedValueRollback showing(m_showingBuilder, true);
    m_form.load(m_companyBuilder);
}

// Reopening comes before init, because init remembers the current opening of m_saving for its
// reads; done the other way round, those reads would at once count as outdated.
void CompanyViewModel::startEmptyForm()
{
    // Another form: a save or a picture write of the one before, still under way, is that one's.
    m_saving.reopen();
    m_imageWriting.reopen();
    m_updateCompany = std::nullopt;
    m_updateAddress = std::nullopt;
    replaceBuilders();
    init();
}

// The returned check compares with the opening and the page of the moment of this call, so it has
// to be obtained after m_saving.reopen() and before the first wait. self is tested first because
// the object may be gone.
std::function<bool()> CompanyViewModel::readsOfThisOpening()
{
    return
        [self = QPointer<CompanyViewModel>(this), opening = m_saving.opening(),
         page = ActionPage(m_navigator)] { return self && opening.isCurrent() && page.isOnTop(); };
}

QCoro::Task<> CompanyViewModel::openCompanyForm(std::optional<std::string> companyId)
{
    startEmptyForm();
    // What is read for this opening lands only in it: once another form is opened, or the user
    // has left the page it opens from, its answers go nowhere and nothing more is read.
    const std::function<bool()> stands = readsOfThisOpening();
    if (companyId) {
        std::optional<api::CompanyDto> company
            = co_await readOfOpening(stands, m_companies.getCompany(*companyId));
        if (!stands())
            co_return;
        if (!company) {
            m_messages.showError(KitLocale::translate(QStringLiteral("company_not_found")));
            co_return;
        }
        m_updateCompany = std::move(company);
        copyCompanyFields(*m_updateCompany, m_companyBuilder);
        showBuilder();
        emit updateTargetChanged();
        // The edit form shows and sends no address; the first invoice address is kept as it
        // stands, and a company without one still opens.
        co_await readOfOpening(stands, m_companies.getCompanyAddresses());
        if (!stands())
            co_return;
        const auto &addresses = m_companies.companyInvoiceAddresses();
        // A company without invoice addresses gets an empty record, so the steps below need no
        // special case. When the address has no contact, the contact builder stays as
        // replaceBuilders left it.
        m_updateAddress
            = addresses.empty() ? api::CompanyAddressDtoBuilder().build() : *addresses.begin();
        m_addressBuilder = api::toAddressBaseDto(*m_updateAddress);
        if (const auto &contact = m_updateAddress->contactInfoBase())
            m_contactBuilder = api::toContactInfoBaseDto(*contact);
        m_editor.buildersWereReplaced();
        co_await getCompanyImageAndLogo(*companyId);
        if (!stands())
            co_return;
    }
    // A form already on top is refilled where it stands. Otherwise the mark is set before the
    // push, because the page may call formPageShown while it is being pushed, and without the mark
    // that would wipe the company just loaded.
    if (m_navigator.currentRoute() != companyFormRoute) {
        m_formPrepared = true;
        m_navigator.pushNamed(companyFormRoute);
    }
}

QCoro::Task<> CompanyViewModel::openEditFormAfterSheet(std::string companyId)
{
    QPointer<CompanyViewModel> self(this);
    // The page it was asked from, and the form's opening then: a form opened meanwhile ("new
    // company") or another page is what the user went to, and this one does not open over it.
    const ActionPage page(m_navigator);
    const FormSaveGate::Opening last = m_saving.opening();
    co_await sleepAtLeast(rowSheetCloses);
    // openCompanyForm reopens m_saving, so an opening that is no longer current tells that another
    // form was started during the wait, even if the same page is back on top.
    if (!self || !page.isOnTop() || !last.isCurrent())
        co_return;
    co_await openCompanyForm(std::move(companyId));
}

void CompanyViewModel::formPageShown()
{
    // The mark is used up by one showing: the first call after openCompanyForm has pushed the page
    // keeps what was loaded, the next one starts an empty form.
    if (!std::exchange(m_formPrepared, false))
        startEmptyForm();
}

void CompanyViewModel::init()
{
    // A failure is told on this opening's form only, not on one opened since.
    const auto stands = [self = QPointer<CompanyViewModel>(this), opening = m_saving.opening()] {
        return self && opening.isCurrent();
    };
    runAction(m_messages, readOfOpening(stands, withLoading(m_definitions.getCurrencies())));
    runAction(m_messages, readOfOpening(stands, m_definitions.getCountries()));
    runAction(m_messages, readOfOpening(stands, m_definitions.getCountryDetail(1)));
}

void CompanyViewModel::submitForm()
{
    if (isUpdateMode())
        runAction(m_messages, saveCompany());
    else
        runAction(m_messages, addCompany());
}

QCoro::Task<> CompanyViewModel::addCompany()
{
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    // Addresses from an attempt that failed are still in the builder; without this a retry would
    // send four entries instead of two.
    m_companyBuilder.setAddresses(std::nullopt);
    m_addressBuilder.setType(api::AddressTypes::Invoice);
    api::AddressWithContactCreateDtoBuilder entry;
    entry.setAddress(api::toAddressCreateDto(m_addressBuilder))
        .setContact(m_editor.contactForCreate());
    // One entry builder serves twice: the same address and contact go out first as the invoice
    // address, then as the contact address.
    entry.address().setType(api::AddressTypes::Invoice);
    m_companyBuilder.addresses().add(entry.build());
    entry.address().setType(api::AddressTypes::Contact);
    m_companyBuilder.addresses().add(entry.build());
    m_companyBuilder.setCreateDefaultDocNoTemplates(true);
    // The company's row as sent: the form may hold another company by the answer.
    api::CompanyWithRolesDtoBuilder row;
    copyCompanyFields(m_companyBuilder, row);
    QPointer<CompanyViewModel> self(this);
    const ActionPage page(m_navigator);
    const auto answer = co_await accepted(
        withLoading(m_api.group<CompanyApi>().postCompany(m_companyBuilder.build())));
    if (!self)
        co_return;
    // The read after the write runs outside the gate; a form opened since is told nothing.
    saving.release();
    // An answer without a record gives no id to show a row under, so the store is left alone;
    // leaving the page and the refresh below still happen.
    if (const auto created = answer.data ? answer.data->data() : std::nullopt) {
        row.setId(created->id());
        m_companies.showCompanySaved(row.build());
    }
    page.leave();
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("company_add_success")));
    co_await refreshAfterWrite(m_messages, m_companies.selectSavedCompany());
}

QCoro::Task<> CompanyViewModel::saveCompany()
{
    if (!m_updateCompany)
        co_return;
    FormSaveGate::Hold saving = m_saving.enter();
    if (!saving)
        co_return;
    api::CompanyUpdateDtoBuilder body;
    copyCompanyFields(m_companyBuilder, body);
    body.setId(m_updateCompany->id());
    // What was sent: the form may hold another company by the answer.
    const api::CompanyUpdateDto sent = body.build();
    QPointer<CompanyViewModel> self(this);
    const ActionPage page(m_navigator);
    co_await accepted(withLoading(m_api.group<CompanyApi>().putCompany(sent)));
    if (!self)
        co_return;
    saving.release();
    m_companies.showCompanySaved(updatedRow(sent));
    page.leave();
    if (saving.ownsForm())
        m_messages.showSuccess(KitLocale::translate(QStringLiteral("company_update_success")));
    co_await refreshAfterWrite(m_messages, m_companies.selectSavedCompany());
}

// Starts from the store's row, so that what an update does not carry, such as the roles, survives
// in the list. A company that the store does not hold gives a row of the sent fields and the id
// alone.
api::CompanyWithRolesDto CompanyViewModel::updatedRow(const api::CompanyUpdateDto &sent) const
{
    const std::optional<std::string> &id = sent.id();
    api::CompanyWithRolesDtoBuilder row;
    for (const auto &company : m_companies.companies()) {
        if (company.id() == id)
            row = company.toBuilder();
    }
    copyCompanyFields(sent, row);
    row.setId(id);
    return row.build();
}

// Reads the logo first and the signature after it, so leaving the form in between spares the
// second request. companyId is taken by value, because it is used again after the first wait.
QCoro::Task<> CompanyViewModel::getCompanyImageAndLogo(std::string companyId)
{
    // Read for the opening under way: a form opened since shows its own company's pictures.
    const std::function<bool()> stands = readsOfThisOpening();
    const auto contentOf = [](const auto &answer) {
        const auto &data = answer.data ? answer.data->data() : std::nullopt;
        return data ? textOr(data->base64Content()) : QString();
    };
    const auto logo = co_await readOfOpening(stands,
                                             withLoading(m_api.group<CompanyApi>().getCompanyImage(
                                                 companyId, api::CompanyImageTypes::InvoiceLogo)));
    if (!stands())
        co_return;
    setImage(api::CompanyImageTypes::InvoiceLogo, contentOf(logo));
    const auto sign
        = co_await readOfOpening(stands,
                                 withLoading(m_api.group<CompanyApi>().getCompanyImage(
                                     companyId, api::CompanyImageTypes::InvoiceSignature)));
    if (!stands())
        co_return;
    setImage(api::CompanyImageTypes::InvoiceSignature, contentOf(sign));
}

void CompanyViewModel::setImage(api::CompanyImageTypes type, QString base64)
{
    QString &held = type == api::CompanyImageTypes::InvoiceLogo ? m_companyLogo : m_companySign;
    if (held == base64)
        return;
    held = std::move(base64);
    emit imagesChanged();
}

QCoro::Task<> CompanyViewModel::pickImage(api::CompanyImageTypes type)
{
    // Entered before the file dialog, and shared with deleteCompanyImageOrLogo, so a second pick
    // or a deletion cannot overtake one still under way for this form.
    FormSaveGate::Hold writing = m_imageWriting.enter();
    if (!writing)
        co_return;
    const std::optional<QString> path = filePicker().openFileName(
        {QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"),
         QStringLiteral("All files (*)")});
    if (!path || path->isEmpty())
        co_return;
    QFile file(*path);
    QByteArray png;
    if (file.open(QIODevice::ReadOnly)) {
        // Unreadable files and undecodable pictures both end with png empty, which the check below
        // turns into a single message; the details go to the log.
        try {
            png = co_await resizeImage(file.readAll());
        } catch (const std::exception &error) {
            logError(QString::fromUtf8(error.what()));
        }
    } else {
        logError(
            QStringLiteral("company image %1 cannot be read: %2").arg(*path, file.errorString()));
    }
    if (png.isEmpty()) {
        m_messages.showError(KitLocale::translate(QStringLiteral("company_image_unreadable")));
        co_return;
    }
    const QString base64 = QString::fromLatin1(png.toBase64());
    const QString previous
        = type == api::CompanyImageTypes::InvoiceLogo ? m_companyLogo : m_companySign;
    // Shown before the upload is accepted; previous is what the tile returns to if the upload
    // fails.
    setImage(type, base64);
    QPointer<CompanyViewModel> self(this);
    const std::string companyId = editedCompanyId();
    try {
        co_await setCompanyImageAndLogo(companyId, base64, type);
    } catch (...) {
        // The tile shows what the backend holds: the picture it refused goes. A form opened
        // since shows another company's.
        if (self && writing.ownsForm()
            && (type == api::CompanyImageTypes::InvoiceLogo ? m_companyLogo : m_companySign)
                == base64)
            setImage(type, previous);
        throw;
    }
}

// Scales a picture to imageWidth, keeping its proportions, and returns it as PNG. bytes is taken
// by value because the buffer reads from it for the whole run. Bad input throws, while a failed
// encoding gives an empty array; pickImage treats both as unreadable.
QCoro::Task<QByteArray> CompanyViewModel::resizeImage(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() <= 0)
        throw std::runtime_error("the picked file is no readable image: "
                                 + reader.errorString().toStdString());
    // A 700 by 350 picture gives 350 * 175 / 700 = 87.5, rounded to 88. One of 10000 by 10 gives
    // 0.175, which rounds to 0, and the lower bound makes it 1. The check above has already ruled
    // out a width of zero as divisor.
    const int height = std::max(1, qRound(double(size.height()) * imageWidth / size.width()));
    // Has to be set before read. Narrower pictures are enlarged the same way: 100 by 50 becomes
    // 175 by 88.
    reader.setScaledSize(QSize(imageWidth, height));
    const QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error("the picked image cannot be decoded: "
                                 + reader.errorString().toStdString());
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    if (!image.save(&out, "PNG"))
        co_return QByteArray();
    co_return png;
}

QCoro::Task<> CompanyViewModel::setCompanyImageAndLogo(std::string companyId, QString base64,
                                                       api::CompanyImageTypes type)
{
    api::CompanyImageDtoBuilder builder;
    builder.setCompanyId(companyId).setType(type).setBase64Content(base64.toStdString());
    const api::CompanyImageDto body = builder.build();
    co_await accepted(withLoading(m_api.group<CompanyApi>().uploadCompanyImage(body)));
}

// Keeps the tile until the backend has accepted the deletion, so a failure needs no restoring as
// in pickImage.
QCoro::Task<> CompanyViewModel::deleteCompanyImageOrLogo(api::CompanyImageTypes type)
{
    FormSaveGate::Hold writing = m_imageWriting.enter();
    if (!writing)
        co_return;
    QPointer<CompanyViewModel> self(this);
    const std::string companyId = editedCompanyId();
    co_await accepted(withLoading(m_api.group<CompanyApi>().deleteCompanyImage(companyId, type)));
    // A form opened since shows another company's picture, which stays.
    if (self && writing.ownsForm())
        setImage(type, QString());
}

std::string CompanyViewModel::editedCompanyId() const
{
    return m_updateCompany ? m_updateCompany->id().value_or(std::string()) : std::string();
}

QString CompanyViewModel::partnerCodeOf(const QString &typed)
{
    // Spaces go before the cut, so they use up none of the six places: "ab 12cd9" becomes "AB
    // 12CD9", then "AB12CD9", then "AB12CD".
    QString code = typed.toUpper();
    code.remove(QRegularExpression(QStringLiteral("\\s")));
    return code.left(6);
}

void CompanyViewModel::openCreateForm()
{
    runAction(m_messages, openCompanyForm());
}

void CompanyViewModel::openEditForm(const QString &companyId)
{
    runAction(m_messages, openEditFormAfterSheet(companyId.toStdString()));
}

void CompanyViewModel::refreshCompanies()
{
    runAction(m_messages, m_companies.getCompanies());
}

void CompanyViewModel::startPick(api::CompanyImageTypes type)
{
    runAction(m_messages, pickImage(type));
}

void CompanyViewModel::confirmDelete(api::CompanyImageTypes type)
{
    QPointer<CompanyViewModel> self(this);
    // The deletion task is created inside the callback, because a QCoro task starts running at
    // once; created outside, it would delete before the user has answered.
    m_modals.showAreYouSureDialog([self, type] {
        if (self)
            runAction(self->m_messages, self->deleteCompanyImageOrLogo(type));
    });
}

QString CompanyViewModel::toString() const
{
    return storeTextForm({
        {"companyBuilder", QStringLiteral("CompanyCreateDtoBuilder")},
        {"addressBuilder", QStringLiteral("AddressBaseDtoBuilder")},
        {"contactBuilder", QStringLiteral("ContactInfoBaseDtoBuilder")},
        {"updateCompany", recordTextForm(m_updateCompany)},
        {"updateAddress", recordTextForm(m_updateAddress)},
        {"companyLogo", m_companyLogo},
        {"companySign", m_companySign},
        {"isUpdateMode", textFormOf(isUpdateMode())},
        {"selectedLogoImageBytes", base64TextForm(m_companyLogo)},
        {"selectedSignImageBytes", base64TextForm(m_companySign)},
    });
}

bool CompanyViewModel::canLookUpTaxPayer() const
{
    return static_cast<bool>(m_companies.taxPayerLookup());
}

QCoro::Task<> CompanyViewModel::lookUpTaxPayer()
{
    const std::optional<std::string> number = m_companyBuilder.vknTckn();
    const TaxPayerLookup &lookup = m_companies.taxPayerLookup();
    if (!lookup || !number || number->size() < 10)
        co_return;
    // Cleared before asking, so that the names and tax office of an earlier number do not stand
    // beside the new one during the wait or when nothing is found.
    m_companyBuilder.setContactSurname(std::nullopt)
        .setContactName(std::nullopt)
        .setTaxOfficeName(std::nullopt);
    showTaxPayerFill();
    QPointer<CompanyViewModel> self(this);
    const FormSaveGate::Opening opening = m_saving.opening();
    const TaxPayerFill fill = co_await lookup(*number);
    // The answer is for the form and the number it was asked for: a form opened meanwhile, or
    // a number changed since, is another lookup's to fill.
    if (!self || !opening.isCurrent() || m_companyBuilder.vknTckn() != number || !fill.found)
        co_return;
    const auto text = [](const std::optional<QString> &value) {
        return value ? std::optional<std::string>(value->toStdString()) : std::nullopt;
    };
    // Ten characters take the title as the company name; eleven take the full name and fill the
    // contact as well. For a longer number just the tax office is filled in. A value missing from
    // the answer leaves its field unset.
    if (number->size() == 10) {
        m_companyBuilder.setName(text(fill.title));
    } else if (number->size() == 11) {
        m_companyBuilder.setName(text(fill.fullName))
            .setContactName(text(fill.name))
            .setContactSurname(text(fill.surname));
    }
    m_companyBuilder.setTaxOfficeName(text(fill.taxOfficeName));
    showTaxPayerFill();
}

// showBuilder keeps the constructor's handlers quiet, so the contact names would not reach the
// address contact by themselves. They are passed on here, except in update mode, just as the
// handlers do for typing.
void CompanyViewModel::showTaxPayerFill()
{
    showBuilder();
    if (isUpdateMode())
        return;
    m_editor.contact()->setFirstName(m_form.contactName());
    m_editor.contact()->setLastName(m_form.contactSurname());
}

// The update-mode check is here and not in lookUpTaxPayer, which on its own would overwrite the
// fields of an existing company.
void CompanyViewModel::startTaxPayerLookup()
{
    if (!isUpdateMode())
        runAction(m_messages, lookUpTaxPayer());
}

} // namespace brantel
