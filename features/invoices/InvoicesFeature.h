#pragma once

#include <QString>
#include <QUrl>

namespace brantel {

class FeatureRegistry;

// A file of the invoices QML module "Brantel.Invoices" in the resources.
inline QUrl invoicesQmlUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/Invoices/") + fileName);
}

// The invoice store, the outgoing invoice and draft view models and their QML types.
void registerInvoicesFeature(FeatureRegistry &registry);

} // namespace brantel
