#pragma once

#include <QString>
#include <QUrl>

namespace brantel {

inline QUrl taxOfficeQmlUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/TaxOffice/") + fileName);
}

class FeatureRegistry;

// The digital tax office: the gateway's client, the tax office session with the company's
// stored accounts, and the home's debt summary and notice counts.
void registerTaxOfficeFeature(FeatureRegistry &registry);

} // namespace brantel
