#include "tools/sandbox/SandboxInvoiceParts.h"

#include "tools/sandbox/SandboxData.h"

namespace brantel::sandbox {

namespace {

using Reply = SandboxInvoiceParts::Reply;

Reply answer(const boost::json::value &body)
{
    return test::FakeBackend::json(QByteArray::fromStdString(boost::json::serialize(body)));
}

Reply result(boost::json::value data)
{
    boost::json::object body;
    body["status"] = {{"success", true}, {"message", nullptr}, {"code", nullptr}};
    body["data"] = std::move(data);
    return answer(body);
}

Reply refused(const char *message)
{
    boost::json::object body;
    body["status"] = {{"success", false}, {"message", message}, {"code", nullptr}};
    return answer(body);
}

// The ids listed under the key of a request body; none when the body is not such an object.
std::optional<boost::json::array> idsOf(const QByteArray &body, const char *key)
{
    boost::system::error_code error;
    const boost::json::value parsed = boost::json::parse(body.toStdString(), error);
    if (error || !parsed.is_object())
        return std::nullopt;
    const auto *ids = parsed.as_object().if_contains(key);
    if (!ids || !ids->is_array())
        return std::nullopt;
    for (const auto &id : ids->as_array()) {
        if (!id.is_string())
            return std::nullopt;
    }
    return ids->as_array();
}

} // namespace

SandboxInvoiceParts::SandboxInvoiceParts(const SandboxData &data)
    : m_taxExemptReasons(data.at("invoice_parts", "taxExemptReasons"))
    , m_tevkifatRatios(data.at("invoice_parts", "tevkifatRatios"))
    , m_failing(data.at("invoice_parts", "failing").as_object())
{
}

std::vector<SandboxInvoiceParts::Route> SandboxInvoiceParts::routes()
{
    const QString definitions = QStringLiteral("/api/app/definitions");
    return {
        {"GET", definitions + "/tax-exempt-reason",
         [this](const Request &) { return answer(m_taxExemptReasons); }},
        {"GET", definitions + "/tevkifat",
         [this](const Request &) { return answer(m_tevkifatRatios); }},
        {"GET", "/api/app/invoice-charge-doc-ref/by-invoice-id/*",
         [](const Request &) { return result(nullptr); }},
        {"GET", "/api/app/invoice-sgk-doc-ref/by-invoice-id",
         [](const Request &) { return result(nullptr); }},
        {"GET", "/api/app/invoice-despatch-doc-ref",
         [](const Request &) { return result(boost::json::array {}); }},
        {"GET", "/api/app/invoice-doc-ref",
         [](const Request &) { return result(boost::json::array {}); }},
        {"POST", "/api/app/outgoing-invoice/multiple-save-and-send-to-provider",
         [this](const Request &request) { return sendDrafts(request); }},
        {"POST", "/api/app/incoming-invoice/multiple-import-invoice",
         [this](const Request &request) { return importWaiting(request); }},
    };
}

Reply SandboxInvoiceParts::sendDrafts(const Request &request) const
{
    const auto ids = idsOf(request.body, "invoiceIds");
    if (!ids)
        return refused("Gönderilecek faturalar okunamadı.");
    boost::json::array results;
    for (const auto &id : *ids) {
        const auto *failure = failureOf(id.as_string());
        boost::json::object row;
        row["invoiceId"] = id;
        row["isSuccess"] = failure == nullptr;
        row["message"] = failure ? *failure : boost::json::value(nullptr);
        row["actName"] = "Anadolu Yapı Market";
        row["actVknTckn"] = "1234567890";
        results.push_back(std::move(row));
    }
    return result(boost::json::object {{"saveAndSendToProviderResultDtos", std::move(results)}});
}

Reply SandboxInvoiceParts::importWaiting(const Request &request) const
{
    const auto ids = idsOf(request.body, "ids");
    if (!ids)
        return refused("İçe aktarılacak faturalar okunamadı.");
    boost::json::array results;
    for (const auto &id : *ids) {
        const auto *failure = failureOf(id.as_string());
        boost::json::object row;
        row["invoiceId"] = id;
        row["docNo"] = nullptr;
        row["errorMessage"] = failure ? *failure : boost::json::value(nullptr);
        results.push_back(std::move(row));
    }
    return result(boost::json::object {{"importResults", std::move(results)}});
}

const boost::json::value *SandboxInvoiceParts::failureOf(const boost::json::string &invoiceId) const
{
    return m_failing.if_contains(invoiceId);
}

} // namespace brantel::sandbox
