#pragma once

#include "features/taxoffice/DivdActionOrigin.h"
#include "features/taxoffice/portal_client/PortalRecords.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

namespace brantel {

class DivdAuthViewModel;

// One card of the debt summary as the tax office home shows it.
struct DebtCard
{
    enum class Kind { Overdue, Paid, Waiting };
    Kind kind = Kind::Waiting;
    QString titleKey;
    QString amountText;
};

// "1" overdue, "2" paid, anything else (none included) waiting; the total as the kit writes
// amounts, followed by " TL" (0 when it is absent or no number).
DebtCard debtCardOf(const portal::DebtInformationSummary &summary);

// The tax office home's debt summary, as the gateway gives it.
class DivdAppViewModel final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList debtCards READ debtCards NOTIFY debtInformationResponseDtoChanged)
public:
    explicit DivdAppViewModel(DivdAuthViewModel &auth, QObject *parent = nullptr);

    const std::optional<portal::DebtInformationResponseDto> &debtInformationResponseDto() const
    {
        return m_debts;
    }
    // A value equal to the held one notifies nobody.
    void setDebtInformationResponseDto(std::optional<portal::DebtInformationResponseDto> debts);
    std::vector<portal::DebtInformationSummary> debtInformationList() const;
    // The cards of the summary rows, in order: kind (0 overdue, 1 paid, 2 waiting), titleKey,
    // amountText.
    QVariantList debtCards() const;

    // Loads the summary without the loading overlay; a gateway failure is reported and the
    // previous summary stays; an answer that cannot be read reaches the caller. For an action
    // begun now, or from `origin` (a page's load, the read after a login).
    QCoro::Task<> getDebtInformations();
    QCoro::Task<> getDebtInformations(DivdActionOrigin origin);

    QString toString() const;

signals:
    void debtInformationResponseDtoChanged();

private:
    DivdAuthViewModel &m_auth;
    std::optional<portal::DebtInformationResponseDto> m_debts;
};

} // namespace brantel
