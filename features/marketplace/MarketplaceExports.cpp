#include "features/marketplace/MarketplaceExports.h"

#include "BuildSettings.h"
#include "api/rest/MarketplaceOrderApi.h"
#include "net/ApiClient.h"
#include "net/BuildHttpClient.h"
#include "net/Endpoints.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/ActionRunner.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/documents/DocumentFileError.h"
#include "ui_kit/documents/DocumentFiles.h"
#include "ui_kit/documents/KnownFolders.h"
#include "ui_kit/documents/ViewerArguments.h"
#include "ui_kit/format/TranslatedMessages.h"

namespace brantel {

QCoro::Task<bool> exportShippingTemplatesPdf(QObject *owner, MessageStore &messages,
                                             Navigator &navigator, const KnownFolders &folders,
                                             api::ShippingTemplateExportDto body)
{
    using namespace std::chrono_literals;
    ApiClient exportClient(buildHttpClient(backendBaseUrl(), {}, 420s));
    const auto answer = co_await showOnFailure(
        owner, messages,
        withLoading(
            exportClient.group<MarketplaceOrderApi>().exportShippingTemplates(std::move(body))));
    if (!answer.data || answer.data->isEmpty())
        co_return false;
    const QString fileName = QString::fromUtf8(settings::documentFilePrefix)
        + sanitizeFileName(KitLocale::translate(QStringLiteral("shipping_templates")))
        + documentFileExtension(int(api::DocumentFileOutputTypes::Pdf));
    ViewerArguments arguments;
    try {
        arguments.file = downloadsFilePath(folders, fileName);
        writeFileReplacing(arguments.file, *answer.data);
    } catch (const DocumentFileError &error) {
        messages.showError(QString::fromUtf8(error.what()));
        co_return false;
    }
    messages.showInfo(savedFileMessage(arguments.file));
    arguments.fileName = fileName;
    arguments.savedPath = arguments.file;
    navigator.pushNamed(QStringLiteral("/viewer"), QVariant::fromValue(arguments));
    co_return true;
}

} // namespace brantel
