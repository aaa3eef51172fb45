#pragma once

#include "api/records/despatch/DespatchDto.h"

#include <QObject>
#include <QString>
#include <QVariantList>

namespace brantel {

class DespatchStore;
class MessageStore;
class ModalRoute;
class ModalStack;

// The details sheet of one despatch: who made and last changed it and when, the provider's
// word on it, and a refresh that asks the provider again. The rows follow the store's brief.
class DespatchDetailsModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(bool showRefresh READ showRefresh CONSTANT)
    Q_PROPERTY(QString statusTone READ statusTone CONSTANT)
public:
    DespatchDetailsModel(DespatchStore &store, MessageStore &messages, api::DespatchDto despatch,
                         QObject *parent = nullptr);

    // Each row: { labelKey, value }; a missing or empty value has no row.
    QVariantList rows() const;
    QString description() const;
    // Not for a draft or a signed despatch, nor on paper: the provider knows nothing of those.
    bool showRefresh() const;
    QString statusTone() const;

    Q_INVOKABLE void refresh();

signals:
    void changed();

private:
    DespatchStore &m_store;
    MessageStore &m_messages;
    api::DespatchDto m_despatch;
};

// Opens the details sheet of the despatch over the current page.
ModalRoute *showDespatchDetailsSheet(ModalStack &modals, DespatchStore &store,
                                     MessageStore &messages, const api::DespatchDto &despatch);

} // namespace brantel
