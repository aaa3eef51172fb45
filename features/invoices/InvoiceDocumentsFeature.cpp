#include "features/invoices/InvoiceDocumentsFeature.h"

#include "features/company/AppSettingsPageModel.h"
#include "features/invoices/InvoiceLabels.h"
#include "features/invoices/InvoiceStore.h"
#include "features/invoices/InvoiceSuccessActions.h"
#include "features/invoices/InvoiceWire.h"
#include "platform/FeatureRegistry.h"
#include "platform/Navigator.h"
#include "platform/ServiceLocator.h"
#include "ui_kit/documents/DocumentViewers.h"

#include <QQmlEngine>

namespace brantel {

QString InvoiceRowLabels::typeKey(int type) const
{
    const auto known = invoiceTypeOfWire(type);
    return known ? invoiceTypeCode(*known) : QString();
}

QString InvoiceRowLabels::statusKey(int status) const
{
    return status == -1 ? QString() : invoiceStatusKey(api::InvoiceStatuses(status));
}

void registerInvoiceDocuments(FeatureRegistry &registry)
{
    // Stateless helpers of the pages, not services: one per engine, made on its first use.
    registry.qmlTypes([] {
        const char *uri = "Brantel.Invoices";
        qmlRegisterSingletonType<InvoiceSuccessActions>(
            uri, 1, 0, "InvoiceSuccess", [](QQmlEngine *, QJSEngine *) -> QObject * {
                ServiceLocator &locator = serviceLocator();
                return new InvoiceSuccessActions(locator.get<InvoiceStore>(),
                                                 locator.get<Navigator>());
            });
        qmlRegisterSingletonType<InvoiceRowLabels>(
            uri, 1, 0, "InvoiceRowLabels",
            [](QQmlEngine *, QJSEngine *) -> QObject * { return new InvoiceRowLabels; });
    });
    registry.whenReady([](ServiceLocator &locator) {
        // The viewer's share button of a paper invoice: its PDF entry shares the viewer's
        // file; from the QR page the sheet has no QR entry.
        locator.get<DocumentViewers>().setInvoiceShareSheet(
            [](const api::InvoiceDto &invoice, const ViewerArguments *sharedFile) {
                InvoiceStore &store = serviceLocator().get<InvoiceStore>();
                if (sharedFile)
                    store.showInvoiceShareSheet(invoice, true, sharedFile->file);
                else
                    store.showInvoiceShareSheet(invoice, false);
            });
    });
}

} // namespace brantel
