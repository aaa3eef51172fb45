#pragma once

#include "api/records/act/ActAddressDto.h"
#include "api/records/act/ActDto.h"
#include "api/records/despatch/DespatchPartyCreateDto.h"
#include "api/records/despatch/DespatchPartyDto.h"
#include "api/records/framework/CityModelWithDistricts.h"
#include "api/records/framework/CountryModel.h"
#include "api/records/framework/DespatchDeliveryAddressCreateDto.h"
#include "api/records/invoice/GibUserAliasDto.h"
#include "features/despatch/DespatchDraft.h"
#include "forms/despatch/DespatchPartyForm.h"
#include "forms/framework/AddressCreateForm.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace brantel {

class ActAddressViewModel;
class ActStore;
class ApiClient;
class CompanyStore;
class DefinitionStore;
class DespatchStore;
class MessageStore;

// The parties of the outgoing despatch being edited: the receiver, one of the company's current
// accounts, edited in `partyForm`; the sender, made from the company; the carrier; and the
// receiver's e-despatch aliases. It also holds the party step's delivery address
// (`deliveryForm` and the chosen country and city) and whether the receiver's party address is
// used in its place. A new or repeated despatch sends its receiver and sender inside the create
// request; a saved draft's receiver is saved by its own request.
class OutgoingDespatchPartyViewModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(brantel::forms::DespatchPartyForm *partyForm READ partyForm CONSTANT)
    Q_PROPERTY(brantel::forms::AddressCreateForm *deliveryForm READ deliveryForm CONSTANT)
    Q_PROPERTY(QString partyCountryText READ partyCountryText NOTIFY placesChanged)
    Q_PROPERTY(QString partyCityText READ partyCityText NOTIFY placesChanged)
    Q_PROPERTY(QString deliveryCountryText READ deliveryCountryText NOTIFY placesChanged)
    Q_PROPERTY(QString deliveryCityText READ deliveryCityText NOTIFY placesChanged)
    Q_PROPERTY(bool usePartyAddressAsDelivery READ usePartyAddressAsDelivery NOTIFY
                   usePartyAddressAsDeliveryChanged)
    Q_PROPERTY(bool isUpdateMode READ isUpdateMode NOTIFY partiesChanged)
    Q_PROPERTY(bool isSelectedActEDespatchGibUser READ isSelectedActEDespatchGibUser NOTIFY
                   receiverChanged)
    Q_PROPERTY(bool hasReceiver READ hasReceiver NOTIFY receiverChanged)
    Q_PROPERTY(int addressCount READ addressCount NOTIFY receiverChanged)
    Q_PROPERTY(QVariantList addressTexts READ addressTexts NOTIFY receiverChanged)
    Q_PROPERTY(QString carrierName READ carrierName NOTIFY partiesChanged)
    Q_PROPERTY(bool hasCarrier READ hasCarrier NOTIFY partiesChanged)
public:
    OutgoingDespatchPartyViewModel(ApiClient &api, MessageStore &messages, ActStore &acts,
                                   const CompanyStore &companies, const DespatchStore &despatches,
                                   DefinitionStore &definitions, ActAddressViewModel &addresses,
                                   DespatchDraft which = DespatchDraft::Outgoing,
                                   QObject *parent = nullptr);

    forms::DespatchPartyForm *partyForm() { return &m_partyForm; }
    forms::AddressCreateForm *deliveryForm() { return &m_deliveryForm; }
    // The receiver party and the delivery address as they stand, the forms' fields included.
    api::DespatchPartyCreateDtoBuilder &partyBuilder();
    api::DespatchDeliveryAddressCreateDtoBuilder &deliveryAddressBuilder();
    QString partyCountryText() const { return m_partyCountry; }
    QString partyCityText() const { return m_partyCity; }
    QString deliveryCountryText() const { return m_deliveryCountry; }
    QString deliveryCityText() const { return m_deliveryCity; }
    bool usePartyAddressAsDelivery() const { return m_usePartyAddress; }

    const QList<api::DespatchPartyDto> &selectedDespatchParties() const { return m_saved; }
    const std::optional<api::DespatchPartyDto> &selectedDespatchParty() const
    {
        return m_selectedSaved;
    }
    const QList<api::DespatchPartyCreateDto> &partyBuilders() const { return m_partyBuilders; }
    void setPartyBuilders(QList<api::DespatchPartyCreateDto> parties);
    const std::optional<api::ActDto> &selectedDeliveryCustomerAct() const { return m_receiver; }
    const std::optional<api::ActDto> &selectedCarrierAct() const { return m_carrier; }
    void setSelectedCarrierAct(std::optional<api::ActDto> act);
    const QList<api::ActAddressDto> &selectedActAddresses() const { return m_addresses; }
    const QList<api::GibUserAliasDto> &selectedActGibUserAliases() const { return m_aliases; }
    bool isUpdateMode() const { return m_selectedSaved.has_value(); }
    bool isSelectedActEDespatchGibUser() const { return !m_aliases.isEmpty(); }
    bool hasReceiver() const { return m_receiver.has_value(); }
    int addressCount() const { return int(m_addresses.size()); }
    // The receiver's saved addresses as the address picker lists them (by street).
    QVariantList addressTexts() const;
    QString carrierName() const;
    bool hasCarrier() const { return m_carrier.has_value(); }

    // The party step's search: the act picker with the typed text, customers only; the act
    // picked becomes the receiver.
    Q_INVOKABLE void searchReceiver(const QString &text);
    // The carrier box: the act picker of carriers (a new act made there is a carrier once one is
    // chosen, a customer-and-supplier before), and its clear button.
    Q_INVOKABLE void pickCarrier();
    Q_INVOKABLE void clearCarrier();

    // No receiver, no sender, no records to send; the saved parties stay until loaded again.
    void init();
    // As init, with the party step's fields emptied.
    Q_INVOKABLE void clearSelectedAct();
    // The act as the receiver: its number, names and tax office, its addresses, its aliases,
    // and its first invoice address as the party address. Failed loads are passed on.
    QCoro::Task<> selectAct(api::ActDto act);
    QCoro::Task<> getSelectedActAddresses();
    // A saved address of the receiver copied into the party address or the delivery address;
    // one whose country or city the definitions lack is not copied.
    QCoro::Task<> onActAddressSelected(api::ActAddressDto address, bool forDelivery = false);
    Q_INVOKABLE void chooseActAddress(int index, bool forDelivery);
    // The address picker's add: the act address form for a new address of the chosen act; once
    // it is saved, the act's addresses are read again and the new one is the one picked, for the
    // party address or (with the flag) the delivery address.
    Q_INVOKABLE void addActAddress(bool forDelivery = false);

    // The country and city pickers of both sections, by their index in the definitions.
    QCoro::Task<> setPartyCountry(api::CountryModel country);
    void setPartyCity(const api::CityModelWithDistricts &city);
    QCoro::Task<> setDeliveryCountry(api::CountryModel country);
    void setDeliveryCity(const api::CityModelWithDistricts &city);
    // The pickers' texts, in the definitions' order.
    Q_INVOKABLE QVariantList countryTexts() const;
    Q_INVOKABLE QVariantList cityTexts() const;
    Q_INVOKABLE void choosePartyCountry(int index);
    Q_INVOKABLE void choosePartyCity(int index);
    Q_INVOKABLE void chooseDeliveryCountry(int index);
    Q_INVOKABLE void chooseDeliveryCity(int index);
    // The "same address as the party" switch: flips it and empties the delivery address.
    Q_INVOKABLE void toggleUsePartyAddressAsDelivery();
    // A delivery address to edit (a saved one, or one made from the party); none empties it.
    void setDeliveryAddressBuilder(std::optional<api::DespatchDeliveryAddressCreateDto> delivery);

    // The saved parties of the draft (and the carrier of the despatch, by its id); the saved
    // receiver becomes the one edited. Failed loads are passed on.
    QCoro::Task<> prepareBuilderForUpdate(std::optional<std::string> carrierId);
    QCoro::Task<> getSelectedDespatchParties(std::optional<std::string> carrierId);
    // A saved receiver is saved by its own request, unless the despatch is a repeat; else the
    // receiver and the sender become the records of the create request (a retried save sends
    // them once). A refused save is shown and passed on.
    QCoro::Task<> submit(bool isRepeatMode);
    void createDespatchParty();
    void setSellerSupplierParty();
    QCoro::Task<> updateSelectedDespatchParty();

    QString toString() const;

signals:
    void partiesChanged();
    void receiverChanged();
    void placesChanged();
    void usePartyAddressAsDeliveryChanged();

protected:
    bool isIncoming() const { return m_which == DespatchDraft::Incoming; }

private:
    std::optional<std::string> currentDraftId() const;
    // The party type of the other side (the receiver of an outgoing despatch, the supplier of an
    // incoming one) and of the company.
    api::DespatchPartyTypes otherPartyType() const;
    api::DespatchPartyTypes companyPartyType() const;
    void loadPartyForm();
    void showPartyPlace();
    // The address made from this form's "+": offered with the receiver's addresses read again,
    // and picked, also when that read fails.
    QCoro::Task<> takeMadeAddress(api::ActAddressDto address);

    ApiClient &m_api;
    MessageStore &m_messages;
    ActStore &m_acts;
    const CompanyStore &m_companies;
    const DespatchStore &m_despatches;
    DefinitionStore &m_definitions;
    ActAddressViewModel &m_actAddresses;
    forms::DespatchPartyForm m_partyForm;
    forms::AddressCreateForm m_deliveryForm;
    api::DespatchPartyCreateDtoBuilder m_party;
    api::DespatchPartyCreateDtoBuilder m_seller;
    api::DespatchDeliveryAddressCreateDtoBuilder m_delivery;
    QString m_partyCountry;
    QString m_partyCity;
    QString m_deliveryCountry;
    QString m_deliveryCity;
    bool m_usePartyAddress = true;
    bool m_followsAddressForm = false;
    // Since the picker's "+" opened the address form for this despatch: which address the new
    // one is for. A new despatch forgets it.
    bool m_awaitingAddress = false;
    bool m_addingForDelivery = false;
    DespatchDraft m_which;
    QList<api::DespatchPartyDto> m_saved;
    std::optional<api::DespatchPartyDto> m_selectedSaved;
    QList<api::DespatchPartyCreateDto> m_partyBuilders;
    std::optional<api::ActDto> m_receiver;
    std::optional<api::ActDto> m_carrier;
    QList<api::ActAddressDto> m_addresses;
    QList<api::GibUserAliasDto> m_aliases;
};

} // namespace brantel
