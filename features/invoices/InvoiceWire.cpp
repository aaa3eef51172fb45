/*
 * Turns wire numbers into enum members by searching fixed lists, so a number outside them gives
 * nullopt instead of a cast to a member that does not exist.
 */
#include "features/invoices/InvoiceWire.h"

#include <array>

namespace brantel {

std::optional<api::InvoiceScenarios> invoiceScenarioOfWire(std::int64_t wire)
{
    using S = api::InvoiceScenarios;
    static constexpr std::array all {S::Temel, S::Ticari, S::YolcuBeraber, S::Ihracat, S::Kamu,
                                     S::Hks,   S::Energy, S::EArsiv,       S::Paper};
    for (const auto scenario : all)
        if (std::int64_t(scenario) == wire)
            return scenario;
    return std::nullopt;
}

std::optional<api::InvoiceTypes> invoiceTypeOfWire(std::int64_t wire)
{
    using T = api::InvoiceTypes;
    // A new member has to be added here as well, or its number is answered with nullopt.
    static constexpr std::array all {
        T::Satis,        T::Istisna, T::OzelMatrah,   T::Tevkifat,      T::IhracatKayitli,
        T::Iade,         T::Sgk,     T::HksSatis,     T::HksKomisyoncu, T::KagitFatura,
        T::TevkifatIade, T::Charge,  T::InstantCharge};
    for (const auto type : all)
        if (std::int64_t(type) == wire)
            return type;
    return std::nullopt;
}

} // namespace brantel
