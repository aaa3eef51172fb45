#pragma once

#include "features/despatch/form/OutgoingDespatchItemViewModel.h"

#include <QObject>

namespace brantel {

// The items of the incoming despatch form: the outgoing form's items, saved one by one on the
// incoming draft through the incoming group. Where the two differ: the VAT-removal step takes
// VAT out of the unit price (price / (1 + VAT); no quantity, price or VAT, or a quantity of 0,
// gives 0), and a picked price shows its amount in the unit price field.
class IncomingDespatchItemViewModel final : public OutgoingDespatchItemViewModel
{
    Q_OBJECT
public:
    IncomingDespatchItemViewModel(ApiClient &api, MessageStore &messages, ModalStack &modals,
                                  Navigator &navigator, DespatchStore &despatches,
                                  DefinitionStore &definitions, StockStore &stocks,
                                  QuickStockViewModel &quickStocks,
                                  QuickStockPriceViewModel &stockPrices, QObject *parent = nullptr)
        : OutgoingDespatchItemViewModel(api, messages, modals, navigator, despatches, definitions,
                                        stocks, quickStocks, stockPrices, DespatchDraft::Incoming,
                                        parent)
    {
    }
};

} // namespace brantel
