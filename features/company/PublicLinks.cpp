/*
 * Turns a document id into a public link and opens it in the browser. The request body is filled
 * from the current company, the options and the clock before the first suspension, so a company
 * switched during the request does not change what is shared. The answer then takes one of two
 * paths by link type.
 */
#include "features/company/PublicLinks.h"

#include "api/rest/PublicLinkApi.h"
#include "features/company/CompanyStore.h"
#include "net/AcceptedAnswer.h"
#include "net/ApiClient.h"
#include "net/MissingDataError.h"
#include "platform/Clipboard.h"
#include "platform/KitLocale.h"
#include "platform/ServiceLocator.h"
#include "platform/UrlLauncher.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/format/DateHelpers.h"

#include "api/records/invoice/ApiResultOfPublicLinkDto.h"
#include "api/records/invoice/PublicLinkCreateDto.h"
#include "api/records/invoice/PublicLinkDto.h"

#include <QUrl>

namespace brantel {

namespace {

constexpr int sharingDays = 30;

} // namespace

QCoro::Task<> sharePublicLink(std::optional<QString> referenceId, api::PublicLinkType type,
                              PublicLinkOptions options, QDateTime now)
{
    if (!referenceId)
        co_return;
    // A call at 10:00 on 1 March asks for an end at 10:00 on 31 March. Period dates that were not
    // given stay unset.
    api::PublicLinkCreateDtoBuilder builder;
    builder.setType(type)
        .setCompanyId(serviceLocator().get<CompanyStore>().currentCompanyId())
        .setReferenceId(referenceId->toStdString())
        .setSharingEndDateTime(apiDate(now.addDays(sharingDays)));
    if (options.startDate)
        builder.setStartDate(apiDate(startOfDay(options.startDate->startOfDay())));
    if (options.endDate)
        builder.setEndDate(apiDate(endOfDay(options.endDate->startOfDay())));
    builder.setPreferredCurrencyId(options.preferredCurrencyId);
    const api::PublicLinkCreateDto body = builder.build();

    const auto answer = co_await accepted(withLoading(
        serviceLocator().get<ApiClient>().group<PublicLinkApi>().createPublicLink(body)));
    const std::optional<api::PublicLinkDto> link = answer.data ? answer.data->data() : std::nullopt;
    // An answer without a link record ends here quietly, while a record lacking the address its
    // type needs throws below.
    if (!link)
        co_return;

    const bool isShippingTemplate = type == api::PublicLinkType::ShippingTemplate;
    const auto &chosen = isShippingTemplate ? link->htmlLink() : link->viewerLink();
    if (!chosen)
        throw MissingDataError("The public link answer carries no link to open");
    const QString url = QString::fromStdString(*chosen);
    // The type is tested first, so a shipping template never reaches the clipboard. A failed copy
    // skips the message, yet the link still opens.
    if (!isShippingTemplate && clipboard().setText(url)) {
        serviceLocator().get<MessageStore>().showSuccess(
            KitLocale::translate(QStringLiteral("share_link_copied")));
    }
    openLink(QUrl(url));
}

} // namespace brantel
