#pragma once

#include "platform/ServiceLocator.h"

#include <QObject>

namespace brantel {

// Page models of the locator forget what they hold (forgetCompanyData) whenever the sender's
// signal comes: a company left, a session ended. A model not made yet holds nothing to forget
// and is not made for it.
template<typename... Models, typename Sender, typename Signal>
void forgetWhen(ServiceLocator &locator, Sender &sender, Signal signal)
{
    QObject::connect(&sender, signal, &sender, [services = &locator] {
        const auto forget = [services]<typename Model>(Model *) {
            if (services->isMade<Model>())
                services->get<Model>().forgetCompanyData();
        };
        (forget(static_cast<Models *>(nullptr)), ...);
    });
}

} // namespace brantel
