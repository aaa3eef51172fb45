// The reference and transport equipment sections of the despatch information step and their
// sheets: the list, and the form of one entry.
#include "features/despatch/DespatchFeature.h"
#include "features/despatch/entries/OutgoingDespatchDocViewModel.h"
#include "features/despatch/entries/OutgoingDespatchTransportViewModel.h"
#include "shell/ActionRunner.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"

#include <QLocale>

namespace brantel {

namespace {

QString despatchEntrySheetsText(const std::optional<std::string> &value)
{
    return value ? QString::fromStdString(*value) : QString();
}

// An empty optional compares unequal to any value, so a missing type falls through to the empty
// key with no check of its own.
QString docTypeKey(std::optional<api::DespatchDocRefTypes> type)
{
    if (type == api::DespatchDocRefTypes::Order)
        return QStringLiteral("despatch_doc_order");
    if (type == api::DespatchDocRefTypes::DespatchPrinted)
        return QStringLiteral("despatch_doc_despatch_printed");
    return {};
}

QString transportTypeKey(std::optional<api::DespatchTransportEquipmentTypes> type)
{
    return type == api::DespatchTransportEquipmentTypes::TrailerPlate
        ? QStringLiteral("despatch_transport_trailer_plate")
        : QString();
}

// Month names are Turkish whatever the app's language, since the locale is fixed here: March reads
// "Mart". A missing date gives an empty text, which rows() tests to leave out the separator.
QString dayText(const std::optional<api::DateTime> &value)
{
    if (!value)
        return {};
    return QLocale(QStringLiteral("tr_TR"))
        .toString(wallClockOf(*value), QStringLiteral("dd MMMM yyyy"));
}

// The listed entries as rows: the unsaved ones while the despatch has no id, else the saved.
template<typename Entries, typename RowOf>
QVariantList listedRows(const Entries &entries, RowOf rowOf)
{
    QVariantList rows;
    // This choice must match the one editListed and deleteListed make through hasDraft, because
    // the row index i is handed back to them as a position in that same list.
    if (entries.hasDraft()) {
        for (int i = 0; i < entries.saved().size(); ++i)
            rows.append(rowOf(i, entries.saved()[i].id(), true, entries.saved()[i]));
    } else {
        // An unsaved entry has no id yet; the nullopt becomes an empty id text in the row.
        for (int i = 0; i < entries.unsaved().size(); ++i)
            rows.append(rowOf(i, std::nullopt, false, entries.unsaved()[i]));
    }
    return rows;
}

QVariantMap choice(int value, const QString &key)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("key"), key}};
}

} // namespace

QVariantList OutgoingDespatchDocViewModel::rows() const
{
    return listedRows(
        m_entries, [](int i, const std::optional<std::string> &id, bool saved, const auto &entry) {
            QString detail = despatchEntrySheetsText(entry.docNo());
            // The separator only goes between two parts: number "A1" alone gives "A1", a day alone
            // gives the day with no leading dot, and both are joined by " · ".
            if (const QString day = dayText(entry.issueDate()); !day.isEmpty())
                detail += (detail.isEmpty() ? QString() : QStringLiteral(" · ")) + day;
            return QVariantMap {{QStringLiteral("index"), i},
                                {QStringLiteral("id"), despatchEntrySheetsText(id)},
                                {QStringLiteral("saved"), saved},
                                {QStringLiteral("typeKey"), docTypeKey(entry.type())},
                                {QStringLiteral("detail"), detail}};
        });
}

QString OutgoingDespatchDocViewModel::issueDateText() const
{
    return formatDateTimeShort(m_issueDate);
}

QVariantList OutgoingDespatchDocViewModel::typeChoices() const
{
    using T = api::DespatchDocRefTypes;
    // Each value is the enum's own number, since chooseType stores what comes back unmapped and
    // typeKey casts it to the enum again.
    return {choice(int(T::Order), docTypeKey(T::Order)),
            choice(int(T::DespatchPrinted), docTypeKey(T::DespatchPrinted))};
}

QString OutgoingDespatchDocViewModel::typeKey() const
{
    const QVariant type = m_form.type();
    // Without this test an unset type would convert to 0 and be cast to the enum as if it had been
    // chosen; it gives an empty key instead.
    return type.isValid() && !type.isNull()
        ? docTypeKey(static_cast<api::DespatchDocRefTypes>(type.toLongLong()))
        : QString();
}

void OutgoingDespatchDocViewModel::chooseType(int value)
{
    m_form.setType(QVariant::fromValue(qint64(value)));
}

void OutgoingDespatchDocViewModel::openNewEntry()
{
    // openNew empties the form and drops any entry picked before, so applying it adds an entry
    // rather than overwriting that one.
    m_entries.openNew(despatchQmlUrl(DespatchQml::DespatchDocRefFormSheet));
}

void OutgoingDespatchDocViewModel::showEntryList()
{
    // The sheet opens only after the saved list has been read again; if that read fails, the
    // failure is passed on and no sheet appears.
    runAction(m_messages, m_entries.showList(despatchQmlUrl(DespatchQml::DespatchDocRefListSheet)));
}

void OutgoingDespatchDocViewModel::editListed(int index)
{
    m_entries.editListed(index, despatchQmlUrl(DespatchQml::DespatchDocRefFormSheet));
}

void OutgoingDespatchDocViewModel::deleteListed(int index)
{
    // With a draft this only puts up the confirm dialog, so the task ends before anything is
    // deleted; the dialog's callback starts the request. Without one the row goes at once and the
    // top sheet closes.
    runAction(m_messages, m_entries.deleteListed(index));
}

QVariantList OutgoingDespatchTransportViewModel::rows() const
{
    return listedRows(
        m_entries, [](int i, const std::optional<std::string> &id, bool saved, const auto &entry) {
            return QVariantMap {{QStringLiteral("index"), i},
                                {QStringLiteral("id"), despatchEntrySheetsText(id)},
                                {QStringLiteral("saved"), saved},
                                {QStringLiteral("typeKey"), transportTypeKey(entry.type())},
                                {QStringLiteral("detail"), despatchEntrySheetsText(entry.value())}};
        });
}

QVariantList OutgoingDespatchTransportViewModel::typeChoices() const
{
    using T = api::DespatchTransportEquipmentTypes;
    return {choice(int(T::TrailerPlate), transportTypeKey(T::TrailerPlate))};
}

QString OutgoingDespatchTransportViewModel::typeKey() const
{
    const QVariant type = m_form.type();
    // As for the references, an unset type must not reach the cast.
    return type.isValid() && !type.isNull()
        ? transportTypeKey(static_cast<api::DespatchTransportEquipmentTypes>(type.toLongLong()))
        : QString();
}

void OutgoingDespatchTransportViewModel::chooseType(int value)
{
    m_form.setType(QVariant::fromValue(qint64(value)));
}

void OutgoingDespatchTransportViewModel::openNewEntry()
{
    m_entries.openNew(despatchQmlUrl(DespatchQml::DespatchTransportFormSheet));
}

void OutgoingDespatchTransportViewModel::showEntryList()
{
    runAction(m_messages,
              m_entries.showList(despatchQmlUrl(DespatchQml::DespatchTransportListSheet)));
}

void OutgoingDespatchTransportViewModel::editListed(int index)
{
    // For an incoming despatch the URL passed here goes unused: the entry is loaded into the form,
    // but editListed opens no sheet.
    m_entries.editListed(index, despatchQmlUrl(DespatchQml::DespatchTransportFormSheet));
}

void OutgoingDespatchTransportViewModel::deleteListed(int index)
{
    runAction(m_messages, m_entries.deleteListed(index));
}

} // namespace brantel
