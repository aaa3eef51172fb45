#include "features/acts/LookupFill.h"

#include "features/acts/ActStore.h"

namespace brantel {

namespace {

// An empty text is an empty field, as the boxes write it.
std::optional<std::string> heldValue(const std::optional<std::string> &value)
{
    return value && !value->empty() ? value : std::nullopt;
}

std::optional<std::int64_t> heldValue(const std::optional<std::int64_t> &value)
{
    return value;
}

template<class Visit> void forEachLookupValue(Visit visit)
{
    visit(&LookupValues::title);
    visit(&LookupValues::name);
    visit(&LookupValues::surname);
    visit(&LookupValues::taxOffice);
    visit(&LookupValues::street);
    visit(&LookupValues::district);
    visit(&LookupValues::cityId);
}

} // namespace

LookupValues quickFormLookupValues(api::ActCreateDtoBuilder &act,
                                   api::ContactInfoBaseDtoBuilder &contact,
                                   api::AddressBaseDtoBuilder &address)
{
    LookupValues values;
    values.title = act.title();
    values.name = contact.firstName();
    values.surname = contact.lastName();
    values.taxOffice = act.taxOfficeName();
    values.street = address.street();
    values.district = address.districtOther();
    values.cityId = act.cityId();
    return values;
}

void showQuickFormLookupValues(const LookupValues &values, api::ActCreateDtoBuilder &act,
                               api::ContactInfoBaseDtoBuilder &contact,
                               api::AddressBaseDtoBuilder &address)
{
    const bool person = act.vknTckn().value_or(std::string()).size() == 11;
    contact.setFirstName(values.name).setLastName(values.surname);
    if (person || !values.name)
        act.setName(values.name);
    if (person || !values.surname)
        act.setSurname(values.surname);
    act.setTitle(values.title).setTaxOfficeName(values.taxOffice).setCityId(values.cityId);
    address.setStreet(values.street).setDistrictOther(values.district).setCityId(values.cityId);
}

LookupFill::Check LookupFill::begin(const std::string &number, LookupValues &values)
{
    Check check;
    check.number = number;
    check.sameNumber = m_checked == number;
    check.serial = ++m_serial;
    if (!check.sameNumber) {
        forEachLookupValue([&](auto member) {
            const auto filled = heldValue(m_filled.*member);
            if (filled && heldValue(values.*member) == filled)
                values.*member = std::nullopt;
        });
        m_filled = {};
        m_checked.reset();
    }
    check.atStart = values;
    m_asking = number;
    return check;
}

void LookupFill::fill(const Check &check, LookupValues &values, const LookupValues &found)
{
    LookupValues filled = check.sameNumber ? m_filled : LookupValues {};
    forEachLookupValue([&](auto member) {
        const auto value = heldValue(found.*member);
        if (!value)
            return;
        const auto was = heldValue(check.atStart.*member);
        const bool typedSince = heldValue(values.*member) != was;
        // Typed for this very number before the check: the user's, as a value typed during it.
        const bool typedBefore = check.sameNumber && was && was != heldValue(m_filled.*member);
        if (typedSince || typedBefore)
            return;
        values.*member = value;
        filled.*member = value;
    });
    m_filled = filled;
    m_checked = check.number;
    ended(check.serial);
}

LookupFill::Running::Running(LookupFill &fill, const Check &check, const QObject *owner)
    : m_fill(fill)
    , m_serial(check.serial)
    , m_owner(owner)
{
}

LookupFill::Running::~Running()
{
    if (m_owner)
        m_fill.ended(m_serial);
}

void LookupFill::ended(std::uint64_t serial)
{
    if (serial == m_serial)
        m_asking.reset();
}

void LookupFill::replaceNumber(const std::string &number, LookupValues &values)
{
    const Check check = begin(number, values);
    fill(check, values, {});
}

void LookupFill::forget()
{
    m_checked.reset();
    m_filled = {};
    m_asking.reset();
    ++m_serial;
}

bool LookupFill::answers(const std::optional<std::string> &number) const
{
    return number && (number == m_checked || number == m_asking);
}

std::optional<std::int64_t> takeRegistryAddress(const ActStore &acts, LookupValues &found)
{
    const auto address = acts.taxPayerAddress();
    if (!address)
        return std::nullopt;
    const auto country = acts.taxPayerAddressCountry();
    const auto city = acts.taxPayerAddressCity();
    found.street = acts.taxPayerAddressString().toStdString();
    found.district = address->district();
    found.cityId = city ? city->id() : std::nullopt;
    return country ? country->id() : std::nullopt;
}

} // namespace brantel
