/*
 * Presents the invoice defaults and switches of the settings store as texts, picker lists and
 * actions for a page. The store holds a default as a value, an id or a code, and the page works
 * with positions, so the index functions look the value up in the current list and choose() goes
 * the other way. A default therefore shows properly only while its list holds it. open() loads the
 * lists and settings first, hands the lists over and then navigates. The signal changed() covers
 * all properties at once, so whatever alters a list or a setting here ends by emitting it.
 */
#include "features/company/AppSettingsPageModel.h"

#include "features/company/AppSettingsStore.h"
#include "features/definitions/DefinitionStore.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "platform/Preferences.h"
#include "platform/ServiceLocator.h"
#include "shell/ActionRunner.h"
#include "shell/GuardedZone.h"
#include "shell/MessageStore.h"
#include "shell/Settled.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/NumberFormat.h"
#include "ui_kit/format/RecordText.h"

#include <QPointer>
#include <QStringList>

#include <array>
#include <exception>

namespace brantel {

using api::InvoiceTypes;

namespace {

// A picker index is a position in this array: pickerOf() lists the codes in this order,
// invoiceTypeIndex() searches it and choose() reads it back, so index 3 is Tevkifat and index 10
// is TevkifatIade. The position is not the stored value; that is the number of the member. A new
// type needs an entry here, in invoiceTypeCode() and in invoiceTypeOptions().
constexpr std::array<InvoiceTypes, 13> invoiceTypeOrder {
    InvoiceTypes::Satis,         InvoiceTypes::Istisna,        InvoiceTypes::OzelMatrah,
    InvoiceTypes::Tevkifat,      InvoiceTypes::IhracatKayitli, InvoiceTypes::Iade,
    InvoiceTypes::Sgk,           InvoiceTypes::HksSatis,       InvoiceTypes::HksKomisyoncu,
    InvoiceTypes::KagitFatura,   InvoiceTypes::TevkifatIade,   InvoiceTypes::Charge,
    InvoiceTypes::InstantCharge,
};

// Joins code, name and ratio as "code - name - %ratio". A missing ratio counts as 0, so the line
// keeps its shape.
QString ratioText(const api::TevkifatRatioModel &ratio)
{
    return textOr(ratio.code()) + QStringLiteral(" - ") + textOr(ratio.name())
        + QStringLiteral(" - %") + formatRatePercent(ratio.ratio().value_or(0));
}

QString reasonText(const api::TaxExemptReasonModel &reason)
{
    return textOr(reason.code()) + QStringLiteral(" - ") + textOr(reason.name());
}

// Builds both label lists in one pass over the options, so that entry i of either one belongs to
// option i and the same index fits both.
template<typename T, typename Text>
QVariantMap picker(const api::List<T> &options, int index, Text label, Text searchLabel)
{
    QStringList labels;
    QStringList searchLabels;
    for (const auto &option : options) {
        labels.append(label(option));
        searchLabels.append(searchLabel(option));
    }
    return {{QStringLiteral("labels"), labels},
            {QStringLiteral("searchLabels"), searchLabels},
            {QStringLiteral("index"), index}};
}

// Stands in for a loader that is not set, so that awaitLoads() can take four tasks whatever the
// options provide.
QCoro::Task<> nothing()
{
    co_return;
}

// Waits for all four; then the first failure of the rates or the settings. A reason or ratio
// list that failed has shown its own message; the page opens with what that list holds.
QCoro::Task<Outcome> awaitLoads(QCoro::Task<> reasons, QCoro::Task<> ratios, QCoro::Task<> rates,
                                QCoro::Task<> settings)
{
    // settled() hands a failure back as an Outcome instead of throwing it, so one failed load does
    // not cut short the wait for the others. The outcomes of these first two are dropped on
    // purpose.
    co_await settled(std::move(reasons));
    co_await settled(std::move(ratios));
    const Outcome ratesEnd = co_await settled(std::move(rates));
    const Outcome settingsEnd = co_await settled(std::move(settings));
    // If both failed, the failure of the rates is the one reported; the one of the settings goes
    // unmentioned.
    co_return ratesEnd.failure ? ratesEnd : settingsEnd;
}

// The stored key of the setting, empty before the first load: then nothing is saved.
QString keyOf(const AppSettingsStore &settings, const char *logical)
{
    return settings.preferenceKeys().value(QLatin1String(logical));
}

} // namespace

// Written out by hand because the codes do not follow from the member names: Charge is "SARJ", and
// IhracatKayitli is "IHRACKAYITLI" without the "AT". The switch has no default branch, and a
// number outside the members falls through to the empty text.
QString invoiceTypeCode(InvoiceTypes type)
{
    switch (type) {
    case InvoiceTypes::Satis:
        return QStringLiteral("SATIS");
    case InvoiceTypes::Istisna:
        return QStringLiteral("ISTISNA");
    case InvoiceTypes::OzelMatrah:
        return QStringLiteral("OZELMATRAH");
    case InvoiceTypes::Tevkifat:
        return QStringLiteral("TEVKIFAT");
    case InvoiceTypes::TevkifatIade:
        return QStringLiteral("TEVKIFATIADE");
    case InvoiceTypes::IhracatKayitli:
        return QStringLiteral("IHRACKAYITLI");
    case InvoiceTypes::Iade:
        return QStringLiteral("IADE");
    case InvoiceTypes::Sgk:
        return QStringLiteral("SGK");
    case InvoiceTypes::HksSatis:
        return QStringLiteral("HKSSATIS");
    case InvoiceTypes::HksKomisyoncu:
        return QStringLiteral("HKSKOMISYONCU");
    case InvoiceTypes::KagitFatura:
        return QStringLiteral("KAGITFATURA");
    case InvoiceTypes::Charge:
        return QStringLiteral("SARJ");
    case InvoiceTypes::InstantCharge:
        return QStringLiteral("ANLIKSARJ");
    }
    return {};
}

QVariantList invoiceTypeOptions()
{
    using T = InvoiceTypes;
    QVariantList options;
    // The same sequence as invoiceTypeOrder, but readers of this list get the number of the type
    // as "value" and need not count positions.
    for (T type : {T::Satis, T::Istisna, T::OzelMatrah, T::Tevkifat, T::IhracatKayitli, T::Iade,
                   T::Sgk, T::HksSatis, T::HksKomisyoncu, T::KagitFatura, T::TevkifatIade,
                   T::Charge, T::InstantCharge})
        options.append(QVariantMap {{"value", int(type)},
                                    {"name", KitLocale::translate(invoiceTypeCode(type))}});
    return options;
}

AppSettingsPageModel::AppSettingsPageModel(AppSettingsStore &settings, DefinitionStore &definitions,
                                           QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_definitions(definitions)
{
    // The store can change this setting without the page, for example while loading another
    // company, and the switch has to follow.
    connect(&m_settings, &AppSettingsStore::isCancelledInvoicesHiddenChanged, this,
            &AppSettingsPageModel::changed);
}

void AppSettingsPageModel::setTevkifatRatios(api::List<api::TevkifatRatioModel> ratios)
{
    // The text of the row depends on the list as well as on the stored id, so a new list can
    // change what the row shows although the setting stayed the same.
    m_tevkifatRatios = std::move(ratios);
    emit changed();
}

void AppSettingsPageModel::setIstisnaReasons(api::List<api::TaxExemptReasonModel> reasons)
{
    m_istisnaReasons = std::move(reasons);
    emit changed();
}

void AppSettingsPageModel::setOzelMatrahReasons(api::List<api::TaxExemptReasonModel> reasons)
{
    m_ozelMatrahReasons = std::move(reasons);
    emit changed();
}

// The store keeps the opposite sense: hidden true means the switch is off.
// toggleShowCancelledInvoices() flips the stored flag, so the two stay mirrored.
bool AppSettingsPageModel::showCancelledInvoices() const
{
    return !m_settings.isCancelledInvoicesHidden();
}

bool AppSettingsPageModel::useCompanyNameOnInvoice() const
{
    return m_settings.useCompanyNameOnInvoiceTitle();
}

int AppSettingsPageModel::vatIndex() const
{
    const auto &rates = m_definitions.vatPercents();
    for (std::size_t i = 0; i < rates.size(); ++i) {
        // An exact comparison works for a chosen rate because choose() stores the very number from
        // this list. A rate without a number matches nothing, and of two equal rates the first
        // wins.
        if (rates[i].rate() == m_settings.defaultVatPercent())
            return int(i);
    }
    return -1;
}

int AppSettingsPageModel::invoiceTypeIndex() const
{
    for (std::size_t i = 0; i < invoiceTypeOrder.size(); ++i) {
        if (qint64(invoiceTypeOrder[i]) == m_settings.defaultInvoiceTypeValue())
            return int(i);
    }
    return -1;
}

int AppSettingsPageModel::tevkifatIndex() const
{
    const auto id = m_settings.defaultTevkifatRatioId();
    // The id is tested in the loop condition: without a stored id the loop does not run and the
    // result is -1, so the dereference below is reached only with a value.
    for (std::size_t i = 0; id && i < m_tevkifatRatios.size(); ++i) {
        if (m_tevkifatRatios[i].id() == *id)
            return int(i);
    }
    return -1;
}

int AppSettingsPageModel::reasonIndex(const api::List<api::TaxExemptReasonModel> &reasons,
                                      const std::optional<QString> &code) const
{
    for (std::size_t i = 0; code && i < reasons.size(); ++i) {
        // The records hold UTF-8 std::string and the settings hold QString, hence the conversion.
        // A reason without a code equals no stored code.
        if (reasons[i].code() == code->toStdString())
            return int(i);
    }
    return -1;
}

QString AppSettingsPageModel::vatText() const
{
    const int index = vatIndex();
    // Unlike the other rows, which go blank, the VAT row shows a zero rate when the stored
    // percentage is not in the list, for example before the rates have arrived.
    if (index < 0)
        return QStringLiteral("%0");
    return formatVatPercent(m_definitions.vatPercents()[index].rate().value_or(0));
}

QString AppSettingsPageModel::invoiceTypeText() const
{
    // A stored type that is none of the members shows nothing.
    const int index = invoiceTypeIndex();
    return index < 0 ? QString() : invoiceTypeCode(invoiceTypeOrder[index]);
}

QString AppSettingsPageModel::tevkifatText() const
{
    const int index = tevkifatIndex();
    return index < 0 ? QString() : ratioText(m_tevkifatRatios[index]);
}

QString AppSettingsPageModel::istisnaText() const
{
    const int index = reasonIndex(m_istisnaReasons, m_settings.defaultIstisnaReasonCode());
    return index < 0 ? QString() : reasonText(m_istisnaReasons[index]);
}

QString AppSettingsPageModel::ozelMatrahText() const
{
    const int index = reasonIndex(m_ozelMatrahReasons, m_settings.defaultOzelMatrahReasonCode());
    return index < 0 ? QString() : reasonText(m_ozelMatrahReasons[index]);
}

QVariantMap AppSettingsPageModel::pickerOf(const QString &row) const
{
    if (row == QLatin1String(vatRow)) {
        using Rate = std::function<QString(const api::VatRateModel &)>;
        // The plain and the searchable list show the same rates in two formats, so the two label
        // functions differ here; the ratio and reason rows pass one function twice.
        return picker(m_definitions.vatPercents(), vatIndex(), Rate([](const auto &r) {
                          return formatRatePercent(r.rate().value_or(0), true);
                      }),
                      Rate([](const auto &r) { return formatVatPercent(r.rate().value_or(0)); }));
    }
    if (row == QLatin1String(invoiceTypeRow)) {
        // The profile codes are translation keys: the page shows their Turkish labels.
        QStringList codes;
        for (InvoiceTypes type : invoiceTypeOrder)
            codes.append(invoiceTypeCode(type));
        return {{QStringLiteral("labels"), codes},
                {QStringLiteral("searchLabels"), codes},
                {QStringLiteral("labelsAreKeys"), true},
                {QStringLiteral("index"), invoiceTypeIndex()}};
    }
    if (row == QLatin1String(tevkifatRow)) {
        using Ratio = std::function<QString(const api::TevkifatRatioModel &)>;
        return picker(m_tevkifatRatios, tevkifatIndex(), Ratio(ratioText), Ratio(ratioText));
    }
    using Reason = std::function<QString(const api::TaxExemptReasonModel &)>;
    if (row == QLatin1String(istisnaRow)) {
        return picker(m_istisnaReasons,
                      reasonIndex(m_istisnaReasons, m_settings.defaultIstisnaReasonCode()),
                      Reason(reasonText), Reason(reasonText));
    }
    if (row == QLatin1String(ozelMatrahRow)) {
        return picker(m_ozelMatrahReasons,
                      reasonIndex(m_ozelMatrahReasons, m_settings.defaultOzelMatrahReasonCode()),
                      Reason(reasonText), Reason(reasonText));
    }
    // An unknown row gets an empty map, without even an index.
    return {};
}

void AppSettingsPageModel::choose(const QString &row, int index)
{
    if (index < 0)
        return;
    const auto at = [index](const auto &list) {
        // Guards the upper end: with three options, index 3 gives null and the caller leaves
        // without a change. The result points into the list, so the list must not be replaced
        // while it is in use.
        return std::size_t(index) < list.size() ? &list[std::size_t(index)] : nullptr;
    };
    if (row == QLatin1String(vatRow)) {
        const auto *rate = at(m_definitions.vatPercents());
        // An option without a rate cannot become the default; the former one stays and no signal
        // goes out.
        if (!rate || !rate->rate())
            return;
        m_settings.setDefaultVatPercent(*rate->rate());
        // The setting already holds in memory at this point. Without a key it is just not written
        // to the preferences. The other rows work the same way.
        const QString key = keyOf(m_settings, "defaultVatPercentKey");
        if (!key.isEmpty())
            savePreferenceDouble(key, m_settings.defaultVatPercent());
    } else if (row == QLatin1String(invoiceTypeRow)) {
        if (std::size_t(index) >= invoiceTypeOrder.size())
            return;
        m_settings.setDefaultInvoiceTypeValue(qint64(invoiceTypeOrder[std::size_t(index)]));
        const QString key = keyOf(m_settings, "defaultInvoiceTypeValueKey");
        if (!key.isEmpty())
            savePreferenceInt(key, m_settings.defaultInvoiceTypeValue());
    } else if (row == QLatin1String(tevkifatRow)) {
        const auto *ratio = at(m_tevkifatRatios);
        if (!ratio || !ratio->id())
            return;
        m_settings.setDefaultTevkifatRatioId(*ratio->id());
        const QString key = keyOf(m_settings, "defaultTevkifatRatioKey");
        if (!key.isEmpty())
            savePreferenceInt(key, *m_settings.defaultTevkifatRatioId());
    } else if (row == QLatin1String(istisnaRow) || row == QLatin1String(ozelMatrahRow)) {
        const bool istisna = row == QLatin1String(istisnaRow);
        // Both arms are members of the same type, so no copy is made and the pointer refers to the
        // list the page keeps.
        const auto *reason = at(istisna ? m_istisnaReasons : m_ozelMatrahReasons);
        if (!reason || !reason->code())
            return;
        const QString code = QString::fromStdString(*reason->code());
        if (istisna)
            m_settings.setDefaultIstisnaReasonCode(code);
        else
            m_settings.setDefaultOzelMatrahReasonCode(code);
        const QString key
            = keyOf(m_settings, istisna ? "defaultIstisnaReasonKey" : "defaultOzelMatrahReasonKey");
        // Read back from the store, so that what is saved is what the setter left there. It is
        // optional and has to be checked before it is dereferenced.
        const auto stored = istisna ? m_settings.defaultIstisnaReasonCode()
                                    : m_settings.defaultOzelMatrahReasonCode();
        if (!key.isEmpty() && stored)
            savePreferenceString(key, *stored);
    } else {
        return;
    }
    emit changed();
}

void AppSettingsPageModel::open()
{
    const InvoiceDefaultOptions &options = m_settings.invoiceDefaultOptions();
    const auto start
        = [](const std::function<QCoro::Task<>()> &load) { return load ? load() : nothing(); };
    // All four start at once, side by side.
    QCoro::Task<Outcome> loads
        = awaitLoads(start(options.loadTaxExemptReasons), start(options.loadTevkifatRatios),
                     m_definitions.getVATPercents(), m_settings.load());
    // The lambda captures nothing and takes its values as parameters, because parameters live in
    // the coroutine frame while captures would die with the lambda at the end of this statement.
    // The options are copied for the same reason.
    runAction(serviceLocator().get<MessageStore>(),
              [](QPointer<AppSettingsPageModel> self, QCoro::Task<Outcome> loads,
                 InvoiceDefaultOptions options) -> QCoro::Task<> {
                  // Throwing the failure again inside the action passes it to runAction() and
                  // skips the navigation below.
                  if (const Outcome end = co_await withLoading(std::move(loads)); end.failure)
                      std::rethrow_exception(end.failure);
                  // The page model may have been destroyed during the wait; the QPointer is then
                  // null and there is nothing left to fill or open.
                  if (!self)
                      co_return;
                  // Each getter is optional; without one the list from before stays. The lists are
                  // read after the loads have ended and handed over before the page is pushed, so
                  // that it opens with them in place.
                  if (options.tevkifatRatios)
                      self->setTevkifatRatios(options.tevkifatRatios());
                  if (options.istisnaReasons)
                      self->setIstisnaReasons(options.istisnaReasons());
                  if (options.ozelMatrahReasons)
                      self->setOzelMatrahReasons(options.ozelMatrahReasons());
                  serviceLocator().get<Navigator>().pushNamed(QStringLiteral("/app-settings"));
              }(this, std::move(loads), options));
}

void AppSettingsPageModel::toggleShowCancelledInvoices()
{
    // Flips the setting locally and saves the value read back, with no request to wait for, in
    // contrast to the company name switch below.
    m_settings.setIsCancelledInvoicesHidden(!m_settings.isCancelledInvoicesHidden());
    const QString key = keyOf(m_settings, "isCancelledInvoicesHiddenKey");
    if (!key.isEmpty())
        savePreferenceBool(key, m_settings.isCancelledInvoicesHidden());
    emit changed();
}

void AppSettingsPageModel::toggleUseCompanyNameOnInvoice()
{
    // A refusal is shown once; the switch follows what the store holds either way.
    runAction(serviceLocator().get<MessageStore>(),
              [](QPointer<AppSettingsPageModel> self) -> QCoro::Task<> {
                  try {
                      // The model is used here before the first suspension, while it surely
                      // exists. After the wait it is tested again on both paths.
                      co_await self->m_settings.setUseCompanyNameOnInvoice();
                  } catch (...) {
                      // The setting did not change, yet the signal is needed: a switch that moved
                      // under the finger has to read the old value again. The exception then goes
                      // on to runAction().
                      if (self)
                          emit self->changed();
                      throw;
                  }
                  if (self)
                      emit self->changed();
              }(this));
}

} // namespace brantel
