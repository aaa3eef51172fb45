/*
 * Backs the details sheet of one despatch from two sources: a copy of the despatch fixed at
 * construction, which decides the status tone and the refresh button, and the store's current
 * brief, which is read anew on each call. A refresh goes through the store, whose change signal is
 * passed on so that the bindings read the brief again.
 */
#include "features/despatch/DespatchDetailsModel.h"

#include "features/despatch/DespatchFeature.h"
#include "features/despatch/DespatchPageRows.h"
#include "features/despatch/DespatchStore.h"
#include "shell/ActionRunner.h"
#include "ui_kit/format/ApiDates.h"
#include "ui_kit/modals/ModalRoute.h"
#include "ui_kit/modals/ModalStack.h"

#include <QDateTime>

namespace brantel {

DespatchDetailsModel::DespatchDetailsModel(DespatchStore &store, MessageStore &messages,
                                           api::DespatchDto despatch, QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_messages(messages)
    , m_despatch(std::move(despatch))
{
    connect(&m_store, &DespatchStore::despatchBriefsChanged, this, &DespatchDetailsModel::changed);
}

QVariantList DespatchDetailsModel::rows() const
{
    const auto &brief = m_store.despatchBriefs();
    return brief ? briefAuditRows(*brief) : QVariantList();
}

QString DespatchDetailsModel::description() const
{
    const auto &brief = m_store.despatchBriefs();
    return brief ? QString::fromStdString(brief->integratorStatusDescription().value_or(""))
                 : QString();
}

bool DespatchDetailsModel::showRefresh() const
{
    // Rests on m_despatch alone, which no method here reassigns; that is what lets the property be
    // CONSTANT.
    const auto &status = m_despatch.status();
    if (status == api::DespatchStatuses::Saved || status == api::DespatchStatuses::Draft)
        return false;
    return m_despatch.scenario() != api::DespatchScenarios::Paper;
}

QString DespatchDetailsModel::statusTone() const
{
    return despatchStatusTone(m_despatch.status());
}

void DespatchDetailsModel::refresh()
{
    runAction(m_messages, m_store.getGIBLiveStatus(m_despatch));
}

ModalRoute *showDespatchDetailsSheet(ModalStack &modals, DespatchStore &store,
                                     MessageStore &messages, const api::DespatchDto &despatch)
{
    auto *model = new DespatchDetailsModel(store, messages, despatch);
    ModalRoute *route = modals.showSheet(despatchQmlUrl(DespatchQml::DespatchDetailsSheet),
                                         {{QStringLiteral("model"), QVariant::fromValue(model)}});
    // The model is an argument of the sheet, so it must exist before the route does. Parenting it
    // afterwards hands it to the route, which deletes it when it is destroyed itself.
    model->setParent(route);
    return route;
}

} // namespace brantel
