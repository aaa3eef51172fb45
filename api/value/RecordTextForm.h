#pragma once

#include "api/value/ValueText.h"

#include <optional>
#include <string>
#include <string_view>

namespace brantel::api {

// Builds one record's text form: the class name and " {", a line per field that holds a value,
// then "}". Nested text forms are built while the enclosing one is open; a counter per thread
// gives each level its indent.
class RecordTextForm final
{
public:
    explicit RecordTextForm(std::string_view className);
    RecordTextForm(const RecordTextForm &) = delete;
    RecordTextForm &operator=(const RecordTextForm &) = delete;

    template<class T> void add(std::string_view name, const std::optional<T> &value)
    {
        if (value)
            add(name, *value);
    }

    template<class T> void add(std::string_view name, const T &value)
    {
        beginLine(name);
        appendValueText(m_text, value);
        m_text += ",\n";
    }

    // A secret prints the mask instead of its value, so that logs and tags never hold it. Like
    // add, an absent value prints nothing.
    template<class T> void addMasked(std::string_view name, const std::optional<T> &value)
    {
        if (value)
            addMask(name);
    }

    template<class T> void addMasked(std::string_view name, const T &) { addMask(name); }

    // The line of a secret that holds a value.
    void addMask(std::string_view name);

    std::string finish();

    // What a secret field prints.
    static constexpr std::string_view mask = "***";

    // The current thread's indent, in blanks.
    static int indent();

private:
    void beginLine(std::string_view name);

    std::string m_text;
};

} // namespace brantel::api
