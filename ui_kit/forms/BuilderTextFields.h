#pragma once

#include "ui_kit/forms/PageValues.h"

#include <QString>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brantel {

// The text fields of a record builder by their wire key, as a page reads and writes them.
// A page writes what the box holds: an empty box is the empty text, a value that is not
// there (null, undefined) unsets the field.
template<typename Builder> class BuilderTextFields final
{
public:
    using Getter = const std::optional<std::string> &(Builder::*)();
    using Setter = Builder &(Builder::*)(std::optional<std::string>);
    struct Field
    {
        const char *key;
        Getter get;
        Setter set;
    };

    BuilderTextFields(std::initializer_list<Field> fields)
        : m_fields(fields)
    {
    }

    // False for a key the builder has no text field of.
    bool set(Builder &builder, const QString &key, const QVariant &value) const
    {
        const Field *field = find(key);
        if (!field)
            return false;
        (builder.*(field->set))(textOf(value));
        return true;
    }

    QVariant get(Builder &builder, const QString &key) const
    {
        const Field *field = find(key);
        if (!field)
            return {};
        return optionalText((builder.*(field->get))());
    }

    static std::optional<std::string> textOf(const QVariant &value)
    {
        if (!value.isValid() || value.isNull())
            return std::nullopt;
        return value.toString().toStdString();
    }

private:
    const Field *find(const QString &key) const
    {
        for (const Field &field : m_fields)
            if (key == QLatin1String(field.key))
                return &field;
        return nullptr;
    }

    std::vector<Field> m_fields;
};

} // namespace brantel
