#pragma once

#include "ui_kit/documents/KnownFolders.h"

namespace brantel {

// The platform's own answer (the Downloads known folder on Windows).
class SystemKnownFolders final : public KnownFolders
{
public:
    std::optional<QString> downloads() const override;
    std::optional<QString> temporary() const override;
    std::optional<QString> documents() const override;
};

} // namespace brantel
