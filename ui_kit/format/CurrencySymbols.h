#pragma once

#include "ui_kit/format/NumberFormat.h"

#include <QList>
#include <QObject>
#include <QVariant>

namespace brantel {

// The symbols of the currencies the backend defines, for the amount element. The definitions
// feature writes them here whenever its currency list changes; amounts only read.
class CurrencySymbols final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    using QObject::QObject;

    void setCurrencies(QList<CurrencySymbol> currencies);
    const QList<CurrencySymbol> &currencies() const { return m_currencies; }
    // Changes with every new list, so that a binding on it draws the symbols again.
    int revision() const { return m_revision; }

    // The symbol of the first defined currency of that id; the fallback when the id is absent
    // (undefined or null) or no defined currency has it.
    Q_INVOKABLE QString symbolFor(const QVariant &currencyId, const QString &fallback) const;

signals:
    void changed();

private:
    QList<CurrencySymbol> m_currencies;
    int m_revision = 0;
};

} // namespace brantel
