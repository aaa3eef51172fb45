#include "api/records/act/ActAddressCreateDto.h"
#include "api/records/act/AddressConversions.h"
#include "api/records/framework/IdModel.h"
#include "api/records/framework/IdNameModel.h"
#include "api/records/result/ApiResultOfIdModel.h"
#include "api/records/result/ApiResultOfIdNameModel.h"
#include "api/rest/ActAddressApi.h"
#include "api/rest/ActApi.h"
#include "features/invoices/InvoiceWire.h"
#include "features/invoices/OutgoingInvoiceReceiverFormViewModel.h"
#include "features/invoices/OutgoingInvoiceReceiverViewModel.h"
#include "features/invoices/ReceiverRules.h"
#include "net/ApiClient.h"
#include "platform/KitLocale.h"
#include "platform/Navigator.h"
#include "shell/MessageStore.h"
#include "shell/WithLoading.h"
#include "ui_kit/modals/ModalStack.h"

#include <QPointer>

namespace brantel {

namespace {

bool missing(const std::optional<std::string> &text)
{
    return !text || text->empty();
}

} // namespace

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::openForm(QString searchText)
{
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    newBuilders();
    co_await init();
    if (!self)
        co_return;
    co_await setRequiredFields(std::move(searchText));
    if (self)
        m_navigator.pushNamed(QStringLiteral("/outgoing-receiver-form"));
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::addAct(bool forInvoiceForm)
{
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    m_address.setType(api::AddressTypes::Invoice);
    m_act.setAddress(api::toAddressCreateDto(m_address));
    const bool contactLeftOut = missing(m_contact.firstName()) || missing(m_contact.lastName());
    if (contactLeftOut) {
        m_act.setActContact(std::nullopt).setAddressContact(std::nullopt);
    } else {
        m_act.setActContact(api::toContactInfoBaseCreateDto(m_contact))
            .setAddressContact(api::toContactInfoBaseCreateDto(m_contact));
    }
    m_act.setIsAbroadCustomer(m_act.vknTckn() == std::string(abroadCustomerTaxNumber));
    const api::ActCreateDto body = m_act.build();
    std::optional<std::string> id;
    try {
        const auto answer = co_await withLoading(m_api.group<ActApi>().createAct(body));
        throwWhenRefused(answer);
        const auto data = answer.data ? answer.data->data() : std::nullopt;
        id = data ? data->id() : std::nullopt;
    } catch (...) {
        // The form stays open with everything typed.
        if (self)
            m_messages.showError(failureText(std::current_exception()));
        co_return;
    }
    if (self)
        co_await createActDeliveryAddressAndContact(id, forInvoiceForm, contactLeftOut);
}

QCoro::Task<> OutgoingInvoiceReceiverFormViewModel::createActDeliveryAddressAndContact(
    std::optional<std::string> actId, bool forInvoiceForm, bool contactLeftOut)
{
    if (!actId)
        co_return;
    QPointer<OutgoingInvoiceReceiverFormViewModel> self(this);
    m_address.setType(api::AddressTypes::Delivery);
    api::ActAddressCreateDtoBuilder delivery;
    delivery.setActId(actId).setAddress(api::toAddressCreateDto(m_address));
    if (!contactLeftOut)
        delivery.setContact(api::toContactInfoBaseCreateDto(m_contact));
    const api::ActAddressCreateDto body = delivery.build();
    try {
        const auto answer
            = co_await withLoading(m_api.group<ActAddressApi>().createActAddress(body));
        throwWhenRefused(answer);
    } catch (...) {
        if (self)
            m_messages.showError(failureText(std::current_exception()));
        co_return;
    }
    if (!self)
        co_return;
    m_navigator.pop();
    if (!forInvoiceForm)
        co_return;
    m_messages.showSuccess(KitLocale::translate(QStringLiteral("act_add_success")));
    m_receiver.setSearchText(QString());
    co_await m_receiver.getActById(actId);
    if (!self || !m_receiver.selectedAct())
        co_return;
    co_await m_receiver.selectAct(*m_receiver.selectedAct());
    // The second step back only closes the act search sheet when the form was opened from it,
    // so that the invoice form itself stays.
    if (self && m_modals.count() > 0)
        m_modals.closeTop();
}

} // namespace brantel
