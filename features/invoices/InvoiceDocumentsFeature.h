#pragma once

#include <QObject>
#include <QString>

namespace brantel {

class FeatureRegistry;

// The labels the invoice rows show for their wire numbers, as translation keys.
class InvoiceRowLabels final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // The type's code (also its key); "" for no type.
    Q_INVOKABLE QString typeKey(int type) const;
    // The status's key; "" for no status.
    Q_INVOKABLE QString statusKey(int status) const;
};

// The success page's ways out and the invoice share sheet of the document viewers.
void registerInvoiceDocuments(FeatureRegistry &registry);

} // namespace brantel
