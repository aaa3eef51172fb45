#pragma once

#include <QString>
#include <QUrl>

// `Divd` and `DvD` in the feature's names stand for the digital tax office: the tax
// administration's web portal, whose gateway the feature reads.

namespace brantel {

inline QUrl taxOfficeQmlUrl(const QString &fileName)
{
    return QUrl(QStringLiteral("qrc:/brantel/qml/Brantel/TaxOffice/") + fileName);
}

// The sheets the feature's own code opens; each file is named once, in TaxOfficeFeature.cpp.
enum class TaxOfficeQml {
    DivdLoginSheet,
};
QUrl taxOfficeQmlUrl(TaxOfficeQml file);

class FeatureRegistry;

// The digital tax office: the gateway's client, the tax office session with the company's
// stored accounts, the home's debt summary and notice counts, the notices and the incoming
// e-archive invoices.
void registerTaxOfficeFeature(FeatureRegistry &registry);

} // namespace brantel
