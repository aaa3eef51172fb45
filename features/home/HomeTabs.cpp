/*
 * Takes over the act tab's page and action as one pair, replacing any earlier pair.
 */
#include "features/home/HomeTabs.h"

namespace brantel {

void HomeTabs::setActTab(QUrl page, std::function<void()> openNewAct)
{
    m_actListPage = std::move(page);
    m_openNewAct = std::move(openNewAct);
}

void HomeTabs::openNewAct() const
{
    if (m_openNewAct)
        m_openNewAct();
}

} // namespace brantel
