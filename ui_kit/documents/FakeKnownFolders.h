#pragma once

#include "ui_kit/documents/KnownFolders.h"

namespace brantel {

// Folders a test chooses, or none to play a platform that cannot find one.
class FakeKnownFolders final : public KnownFolders
{
public:
    std::optional<QString> downloadsFolder;
    std::optional<QString> temporaryFolder;
    std::optional<QString> documentsFolder;

    std::optional<QString> downloads() const override;
    std::optional<QString> temporary() const override;
    std::optional<QString> documents() const override;
};

} // namespace brantel
