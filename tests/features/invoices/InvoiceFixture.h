#pragma once

#include "features/invoices/InvoiceStore.h"
#include "features/invoices/outgoing/OutgoingInvoiceViewModel.h"
#include "shell/MessageStore.h"
#include "tests/features/stock/StockFixture.h"
#include "ui_kit/modals/ConfirmDialogState.h"

#include <QUrlQuery>

namespace brantel::test {

// An invoice of a list answer.
inline QString invoiceJson(const char *id, int status = 10, int direction = 20,
                           const char *createdOn = "2026-12-01T10:00:00.000Z",
                           const QString &extra = {})
{
    return QStringLiteral(
               R"({"id":"%1","status":%2,"direction":%3,"createdOn":"%4",)"
               R"("actId":"a1","actName":"Güneş Yapı Ltd. Şti.","docNo":"GIB2026000000001",)"
               R"("scenario":100,"type":10,"issueDate":"2026-12-01T09:00:00.000Z"%5})")
        .arg(id)
        .arg(status)
        .arg(direction)
        .arg(createdOn, extra);
}

inline QByteArray dataJson(const QString &data)
{
    return QStringLiteral(R"({"status":{"success":true},"data":%1})").arg(data).toUtf8();
}

// The invoice feature's stores and view models against the fake backend, with company c1 and
// period p1 current; the hooks of the sales list record their calls.
class InvoiceFixture : public StockFixture
{
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        navigator().setRoutes({{"/home", {}},
                               {"/income", {}},
                               {"/draft-invoices", {}},
                               {"/outgoing-invoice-form", {}},
                               {"/viewer", {}},
                               {"/qr-viewer", {}}},
                              {"/error", {}});
        navigator().pushNamedAndRemoveAll("/home");
        InvoiceListHooks hooks;
        hooks.checkOutgoingInvoiceResponses = [this]() -> QCoro::Task<> {
            calls << "check";
            co_return;
        };
        hooks.refreshInvoice = [this](std::optional<std::string> id) -> QCoro::Task<> {
            calls << "refresh:" + QString::fromStdString(id.value_or("none"));
            co_return;
        };
        hooks.getOutgoingInvoices = [this]() -> QCoro::Task<> {
            calls << "sales";
            co_return;
        };
        store().setListHooks(std::move(hooks));
        backend.onJson("GET", "/api/app/invoice-query/invoices", pagedJson({}));
        backend.onJson("GET", "/api/app/invoice-query/invoice-counts/*", listJson({}));
        backend.onJson("GET", "/api/app/company/*", okJson);
        backend.onJson("POST", "/api/app/company/*", okJson);
    }
    void TearDown() override
    {
        store().setListHooks({});
        StockFixture::TearDown();
    }

    // What opening an invoice form loads besides the invoice: addresses, templates and the
    // definitions, answered empty.
    void answerFormLoads()
    {
        for (const char *path :
             {"/api/app/company-address/*", "/api/app/company-invoice-template*",
              "/api/app/definitions/currency-rates", "/api/app/definitions/packaging-type-codes",
              "/api/app/definitions/transport-mode-codes",
              "/api/app/definitions/invoice-delivery-terms"})
            backend.onJson("GET", path, okJson);
        backend.onJson("GET", "/api/app/definitions/countries", "[]");
        backend.onJson("GET", "/api/app/definitions/withholding-limit-amount", dataJson("5000"));
    }
    // The same, and what the line editor and the note picker of the form read: no warehouses,
    // stocks, exemption reasons, withholding kinds or notes.
    void answerEditorLoads()
    {
        answerFormLoads();
        answerLineLoads();
        backend.onJson("GET", "/api/app/warehouse", listJson({}));
        backend.onJson("GET", "/api/app/stock-query", pagedJson({}, 0));
        backend.onJson("GET", "/api/app/invoice-note", listJson({}));
        backend.onJson("GET", "/api/app/invoice-doc-ref", listJson({}));
        backend.onJson("GET", "/api/app/invoice-despatch-doc-ref", listJson({}));
    }
    void answerLineLoads()
    {
        backend.onJson("GET", "/api/app/definitions/tax-exempt-reason", "[]");
        backend.onJson("GET", "/api/app/definitions/tevkifat", "[]");
    }

    InvoiceStore &store() { return locator.get<InvoiceStore>(); }
    OutgoingInvoiceViewModel &outgoing() { return locator.get<OutgoingInvoiceViewModel>(); }

    // The query of a request as "key=value" pairs in their order, decoded.
    static QStringList queryOf(const FakeBackend::Request &request)
    {
        QStringList pairs;
        for (const auto &[key, value] : request.query.queryItems(QUrl::FullyDecoded))
            pairs << key + u'=' + value;
        return pairs;
    }
    ConfirmDialogState *topDialog()
    {
        if (!modals().top())
            return nullptr;
        return modals().top()->properties().value("dialog").value<ConfirmDialogState *>();
    }

    // From now on, each message shown goes to `shown`, in order; messages().reset() before a
    // step lets the same text count again.
    void recordShownMessages()
    {
        QObject::connect(&messages(), &MessageStore::messageChanged, &messages(), [this] {
            if (!messages().message().isEmpty())
                shown << messages().message();
        });
    }

    QStringList calls;
    QStringList shown;
};

} // namespace brantel::test
