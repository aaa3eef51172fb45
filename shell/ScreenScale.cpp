/*
 * Fills a property map with the view's usable measures and a ready-made scaled size for each
 * listed step, which QML reads by name, such as size16.
 */
#include "shell/ScreenScale.h"

#include <cmath>

namespace brantel {

namespace {
constexpr int sizeSteps[]
    = {2,  3,  4,  5,  6,  8,  10, 12, 14, 15, 16, 18, 20, 22,  24,  26,  28,  30,  32,  34, 36,
       40, 42, 44, 46, 48, 50, 54, 56, 60, 64, 68, 72, 80, 100, 120, 140, 160, 200, 240, 250};
}

ScreenScale::ScreenScale(QObject *parent)
    : QQmlPropertyMap(this, parent)
{
    init(QSizeF(450, 820 + 0));
}

double ScreenScale::easedHeightFactor(double usableHeight)
{
    // At a height of 656 the factor 0.8 is eased to 0.8 + 0.2 * 0.2 = 0.84; the eased value is
    // lowest at half height, 0.75. Heights from 820 up scale in plain proportion.
    const double factor = usableHeight / 820.0;
    if (std::isnan(factor) || factor >= 1)
        return factor;
    return factor + (1 - factor) * (1 - factor);
}

void ScreenScale::init(const QSizeF &viewSize, double leftInset, double rightInset, double topInset,
                       double bottomInset)
{
    m_usableWidth = viewSize.width() - leftInset - rightInset - 117;
    m_usableHeight = viewSize.height() - topInset - bottomInset;
    // The factor has to be set before the loop below, since size() multiplies by it.
    m_heightFactor = easedHeightFactor(m_usableHeight);
    insert(QStringLiteral("usableWidth"), m_usableWidth);
    insert(QStringLiteral("usableHeight"), m_usableHeight);
    insert(QStringLiteral("heightFactor"), m_heightFactor);
    insert(QStringLiteral("size0"), 0.0);
    for (int n : sizeSteps)
        insert(QStringLiteral("size%1").arg(n), size(n));
}

} // namespace brantel
