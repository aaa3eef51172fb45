#pragma once

#include "host/EncodableValue.h"

#include <string>

namespace portal_client::host {

// A decoded method call: the method's name and its arguments, as they came off the wire.
class MethodCall
{
public:
    MethodCall(std::string methodName, EncodableValue arguments)
        : m_methodName(std::move(methodName))
        , m_arguments(std::move(arguments))
    {
    }

    const std::string &methodName() const { return m_methodName; }
    const EncodableValue &arguments() const { return m_arguments; }

private:
    std::string m_methodName;
    EncodableValue m_arguments;
};

} // namespace portal_client::host
