#pragma once

#include <QString>

namespace brantel {

// The value with exactly `decimals` decimals and "." as the decimal mark, rounded halves away
// from zero on the exact stored double (1.125 gives "1.13", 2.675 gives "2.67" because its
// stored value lies below the half). printf-style formatting rounds exact halves to even and
// is not used for that reason. Not-a-number gives "NaN", infinities "Infinity"/"-Infinity".
QString fixedPointText(double value, int decimals);

// The shortest decimal text that reads back as the same double, then cut to `decimals` decimals
// with halves rounding away from zero: 1.239 at 5 gives "1.23900", 21.999999 at 5 "22.00000".
// Values with many integer digits keep the decimals they were written with.
QString shortestFixedPointText(double value, int decimals);

// The shortest text that reads back as the same double, with "." and at least one decimal:
// 250.5 gives "250.5", 1500 gives "1500.0", -0.1 gives "-0.1".
QString plainDecimalText(double value);

// fixedPointText(value, 2) read back as a double.
double round2(double value);

} // namespace brantel
