#pragma once

#include "api/records/act/ActCreateDto.h"
#include "api/records/framework/AddressBaseDto.h"
#include "api/records/framework/ContactInfoBaseDto.h"

#include <QPointer>

#include <cstdint>
#include <optional>
#include <string>

namespace brantel {

// The values of an act form that a tax number's look-up fills: the identity, the tax office and
// the invoice address (the act's and the address's city are one).
struct LookupValues
{
    std::optional<std::string> title;
    std::optional<std::string> name;
    std::optional<std::string> surname;
    std::optional<std::string> taxOffice;
    std::optional<std::string> street;
    std::optional<std::string> district;
    std::optional<std::int64_t> cityId;
};

// The values of a quick form's act, contact and invoice address (its names are the contact's),
// and back: the act carries a person's names only for an 11-digit number.
LookupValues quickFormLookupValues(api::ActCreateDtoBuilder &act,
                                   api::ContactInfoBaseDtoBuilder &contact,
                                   api::AddressBaseDtoBuilder &address);
void showQuickFormLookupValues(const LookupValues &values, api::ActCreateDtoBuilder &act,
                               api::ContactInfoBaseDtoBuilder &contact,
                               api::AddressBaseDtoBuilder &address);

class ActStore;

// Puts the registry's invoice address into `found` (street, district, city) and gives its
// country; nothing and none when the registry has no address.
std::optional<std::int64_t> takeRegistryAddress(const ActStore &acts, LookupValues &found);

// What a form's tax-number look-ups put in, so that the next look-up clears only that: a value
// the user typed, over a fill or where none was, stays, and a look-up of the number the last
// fill was for clears nothing.
class LookupFill
{
public:
    // One check as it begins: its number and what the form held then.
    struct Check
    {
        std::string number;
        bool sameNumber = false;
        LookupValues atStart;
        std::uint64_t serial = 0;
    };

    // A check of `number` begins: the last fill's values still in `values` go, unless they were
    // filled for this number.
    Check begin(const std::string &number, LookupValues &values);
    // Held by a check while it runs: its end, however it comes (a fill, a failure, an answer
    // for a form or a number left), ends it, unless the form's owner is gone by then.
    class Running
    {
    public:
        Running(LookupFill &fill, const Check &check, const QObject *owner);
        ~Running();
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;

    private:
        LookupFill &m_fill;
        std::uint64_t m_serial;
        QPointer<const QObject> m_owner;
    };

    // The check's look-up found `found` (none where it found nothing): it goes into `values`
    // except where the user typed during the check, or before it for the same number; nothing
    // found clears nothing. The number counts as checked from then on.
    void fill(const Check &check, LookupValues &values, const LookupValues &found);
    // The number was replaced without a look-up (by the export scenario's): the last fill's
    // values still in `values` go, unless they were filled for `number`, which counts as checked.
    void replaceNumber(const std::string &number, LookupValues &values);
    // The form's values were replaced as a whole (a new form, the number cleared).
    void forget();

    // Whether leaving the field with `number` asks nothing: its check is done or under way.
    bool answers(const std::optional<std::string> &number) const;
    // The number of the last check done; none while a check of another number runs.
    const std::optional<std::string> &checkedNumber() const { return m_checked; }

private:
    void ended(std::uint64_t serial);

    std::optional<std::string> m_checked;
    LookupValues m_filled;
    std::optional<std::string> m_asking;
    std::uint64_t m_serial = 0;
};

} // namespace brantel
