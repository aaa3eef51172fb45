/*
 * Registers a DefinitionStore that is built on first need and ties its currencies to the shared
 * CurrencySymbols. The factory builds the store, connects the copying step to definitionsChanged,
 * runs it once, and only then hands the store over.
 */
#include "features/definitions/DefinitionsFeature.h"

#include "features/definitions/DefinitionStore.h"
#include "net/ApiClient.h"
#include "platform/FeatureRegistry.h"
#include "shell/MessageStore.h"
#include "ui_kit/format/CurrencySymbols.h"

namespace brantel {

void publishCurrencySymbols(DefinitionStore &store, CurrencySymbols &symbols)
{
    const auto publish = [&store, &symbols] {
        QList<CurrencySymbol> list;
        for (const auto &currency : store.currencies()) {
            // A currency needs an id and at least a code or a symbol; one with only a code goes in
            // without a symbol, one with only a symbol gets an empty code.
            if (currency.id() && (currency.code() || currency.symbol()))
                list.append({static_cast<int>(*currency.id()),
                             currency.symbol()
                                 ? std::optional(QString::fromStdString(*currency.symbol()))
                                 : std::nullopt,
                             QString::fromStdString(currency.code().value_or(std::string()))});
        }
        // definitionsChanged fires for any list of the store, so an unchanged currency list is not
        // set again.
        if (list != symbols.currencies())
            symbols.setCurrencies(std::move(list));
    };
    QObject::connect(&store, &DefinitionStore::definitionsChanged, &symbols, publish);
    publish();
}

void registerDefinitionsFeature(FeatureRegistry &registry,
                                std::function<const CompanyContext &()> company)
{
    registry.lazy<DefinitionStore>([company = std::move(company)] {
        ServiceLocator &locator = serviceLocator();
        auto store = std::make_unique<DefinitionStore>(locator.get<ApiClient>(),
                                                       locator.get<MessageStore>(), company());
        publishCurrencySymbols(*store, locator.get<CurrencySymbols>());
        return store;
    });
}

} // namespace brantel
