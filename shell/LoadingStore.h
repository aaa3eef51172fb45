/*
 * Holds one bindable flag, false at first; there is no setter, so it is written through
 * bindableIsLoading(), and isLoadingChanged goes out only when the new value differs from the old
 * one.
 */
#pragma once

#include <QObject>
#include <QProperty>

namespace brantel {

// One app-wide flag that a screen element observes.
class LoadingStore final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged BINDABLE bindableIsLoading)
public:
    explicit LoadingStore(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    bool isLoading() const { return m_isLoading; }
    QBindable<bool> bindableIsLoading() { return &m_isLoading; }

signals:
    void isLoadingChanged();

private:
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(LoadingStore, bool, m_isLoading, false,
                                         &LoadingStore::isLoadingChanged)
};

} // namespace brantel
