#include "features/taxoffice/portal_client/PortalListQuery.h"

namespace brantel::portal {

namespace {

boost::json::value textOrNull(const std::optional<QString> &text)
{
    return text ? boost::json::value(boost::json::string(text->toStdString()))
                : boost::json::value();
}

} // namespace

QString enumText(ReadStatuses member)
{
    switch (member) {
    case ReadStatuses::all:
        return QStringLiteral("ReadStatuses.all");
    }
    return {};
}

QString enumText(ArchiveStatuses member)
{
    switch (member) {
    case ArchiveStatuses::unArchived:
        return QStringLiteral("ArchiveStatuses.unArchived");
    }
    return {};
}

QString enumText(DocumentTypes member)
{
    switch (member) {
    case DocumentTypes::main:
        return QStringLiteral("DocumentTypes.main");
    case DocumentTypes::additional:
        return QStringLiteral("DocumentTypes.additional");
    }
    return {};
}

boost::json::object PortalListQuery::toJson() const
{
    boost::json::object body;
    if (data)
        body["data"] = *data;
    boost::json::array filterList;
    for (const Filter &filter : filters) {
        boost::json::object entry;
        entry["fieldName"] = filter.fieldName.toStdString();
        entry["values"] = boost::json::array {boost::json::string(std::to_string(filter.value))};
        filterList.push_back(std::move(entry));
    }
    boost::json::object meta;
    meta["filters"] = std::move(filterList);
    meta["pagination"] = boost::json::object {{"pageNo", pageNo}, {"pageSize", pageSize}};
    meta["sortFieldName"] = textOrNull(sortFieldName);
    meta["sortType"] = textOrNull(sortType);
    body["meta"] = std::move(meta);
    return body;
}

PortalListQuery noticeListQuery()
{
    PortalListQuery query;
    query.data = boost::json::object {{"body", boost::json::object {{"paging", true}}}};
    query.filters = {{QStringLiteral("okunmaDurumu"), int(ReadStatuses::all)}};
    query.sortFieldName = QStringLiteral("faturaNo");
    query.sortType = QStringLiteral("DESC");
    return query;
}

PortalListQuery otherNoticeListQuery()
{
    PortalListQuery query;
    query.filters = {{QStringLiteral("arsivDurum"), int(ArchiveStatuses::unArchived)}};
    query.sortFieldName = QStringLiteral("id");
    query.sortType = QStringLiteral("ASC");
    return query;
}

PortalListQuery debtSummaryQuery()
{
    PortalListQuery query;
    query.pageSize = 50;
    return query;
}

PortalListQuery incomingInvoiceListQuery(QDate first, QDate last)
{
    PortalListQuery query;
    const QString format = QStringLiteral("dd/MM/yyyy");
    boost::json::object dates;
    dates["duzenlenmeTarihiBas"] = first.toString(format).toStdString();
    dates["duzenlenmeTarihiSon"] = last.toString(format).toStdString();
    query.data = std::move(dates);
    query.sortFieldName = QStringLiteral("faturaNo");
    query.sortType = QStringLiteral("DESC");
    return query;
}

} // namespace brantel::portal
