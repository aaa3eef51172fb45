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
    static constexpr std::array all {
        T::Satis,        T::Istisna, T::OzelMatrah,   T::Tevkifat,      T::IhracatKayitli,
        T::Iade,         T::Sgk,     T::HksSatis,     T::HksKomisyoncu, T::KagitFatura,
        T::TevkifatIade, T::Charge,  T::InstantCharge};
    for (const auto type : all)
        if (std::int64_t(type) == wire)
            return type;
    return std::nullopt;
}

QCoro::Task<> runTogether(std::vector<QCoro::Task<>> loads)
{
    auto firstFailure = std::make_shared<std::exception_ptr>();
    std::vector<QCoro::Task<>> guarded;
    guarded.reserve(loads.size());
    for (auto &load : loads) {
        guarded.push_back(
            [](QCoro::Task<> task, std::shared_ptr<std::exception_ptr> failure) -> QCoro::Task<> {
                try {
                    co_await std::move(task);
                } catch (...) {
                    if (!*failure)
                        *failure = std::current_exception();
                }
            }(std::move(load), firstFailure));
    }
    for (auto &task : guarded)
        co_await std::move(task);
    if (*firstFailure)
        std::rethrow_exception(*firstFailure);
}

} // namespace brantel
