#pragma once

#include <QObject>

// The kinds of message the message store shows.
namespace brantel::messaging {
Q_NAMESPACE

enum class MessageType { Error, Success, Info };
Q_ENUM_NS(MessageType)

} // namespace brantel::messaging

namespace brantel {
using messaging::MessageType;
} // namespace brantel
