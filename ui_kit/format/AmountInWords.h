#pragma once

#include <QString>

namespace brantel {

// The amount in Turkish words as printed under a document's total, words run together:
// 1001.10 gives "BinBir TL On KR ". Cents are cut from the five-decimal form, not rounded again.
// A negative amount is spelled as its magnitude after "Eksi"; amounts of 10^18 and more,
// and values that are no number, give the empty text.
QString amountInWordsTr(double amount, const QString &currencyWord = QStringLiteral("TL"),
                        const QString &subunitWord = QStringLiteral("KR"));

} // namespace brantel
