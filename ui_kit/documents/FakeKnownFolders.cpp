/*
 * Reads each answer from its public field at call time, so a test can change folders between
 * calls.
 */
#include "ui_kit/documents/FakeKnownFolders.h"

namespace brantel {

std::optional<QString> FakeKnownFolders::downloads() const
{
    return downloadsFolder;
}

std::optional<QString> FakeKnownFolders::temporary() const
{
    return temporaryFolder;
}

std::optional<QString> FakeKnownFolders::documents() const
{
    return documentsFolder;
}

} // namespace brantel
