"""C++ emitter of record forms: for each record that names a form, a QObject with one notifying
property per field marked 'form', its rules, and its load from and write into the builder."""

import os

from .emit import lower_first, upper_first

# Names the form base class and QObject use themselves; a form field must not take them.
TAKEN = {
    "status", "failureText", "dirty", "errors", "validate", "rule", "load", "writeTo",
    "markClean", "setStatus", "checks", "edited", "wholeOf", "numberOf", "objectName", "parent",
    "children", "destroyed", "deleteLater", "setParent", "metaObject", "event", "property",
    "setProperty", "signals", "slots", "emit",
}

RULES = {
    "required": "rules::required()",
    "requiredText": "requiredTextValidator()",
    "integer": "rules::integer()",
    "email": "emailFieldValidator()",
    "taxNumber": "taxNumberValidator()",
    "password": "passwordValidator()",
    "maxLength": "rules::maxLength({})",
    "minLength": "rules::minLength({})",
}


class FormField:
    """How one marked field is held, shown to QML, read and written."""

    def __init__(self, field, enums):
        self.field = field
        self.name = field.cpp_name
        self.setter = "set" + upper_first(self.name)
        self.signal = self.name + "Changed"
        kind = field.type.name
        self.enum = kind if kind in enums else None
        if kind == "String":
            self.prop, self.held = "QString", "QString"
        elif kind == "bool":
            self.prop, self.held = "bool", "bool"
        elif kind == "int":
            self.prop, self.held = "QVariant", "qint64"
        elif kind == "double":
            self.prop, self.held = "QVariant", "double"
        else:
            self.prop, self.held = "QVariant", f"::brantel::api::{kind}"

    def param(self):
        return "bool value" if self.prop == "bool" else f"const {self.prop} &value"

    def getter_body(self):
        m = f"m_{self.name}"
        if self.prop == "QString":
            return f"return {m}.value_or(QString());"
        if self.prop == "bool":
            return f"return {m}.value_or(false);"
        if self.enum:
            return (f"return {m} ? QVariant(static_cast<qint64>(*{m})) : QVariant();")
        return f"return {m} ? QVariant(*{m}) : QVariant();"

    def next_value(self):
        """The statement that turns the setter's `value` into `next`."""
        if self.prop in ("QString", "bool"):
            return f"const std::optional<{self.held}> next(value);"
        if self.held == "qint64":
            return "const std::optional<qint64> next = wholeOf(value);"
        if self.held == "double":
            return "const std::optional<double> next = numberOf(value);"
        return (f"const std::optional<{self.held}> next = "
                f"{lower_first(self.enum)}Of(wholeOf(value));")

    def from_builder(self):
        """The held value from the builder's `value`."""
        if self.prop == "QString":
            return ("value ? std::optional<QString>(QString::fromStdString(*value)) "
                    ": std::nullopt")
        if self.held == "qint64":
            return "value ? std::optional<qint64>(*value) : std::nullopt"
        return "value"

    def to_builder(self):
        m = f"m_{self.name}"
        if self.prop == "QString":
            return f"{m} ? std::optional<std::string>({m}->toStdString()) : std::nullopt"
        if self.held == "qint64":
            return f"{m} ? std::optional<std::int64_t>(*{m}) : std::nullopt"
        return m

    def check_value(self):
        m = f"m_{self.name}"
        if self.prop == "QString":
            return f"{m} ? QVariant(*{m}) : QVariant()"
        if self.prop == "bool":
            return f"{m} ? QVariant(*{m}) : QVariant()"
        return f"{self.name}()"

    def validator(self):
        made = []
        for rule, number in self.field.form_rules:
            made.append(RULES[rule].format(number))
        if len(made) == 1:
            return made[0]
        return "composeValidators({" + ", ".join(made) + "})"


class FormEmitter:
    def __init__(self, schema):
        self.schema = schema

    def forms(self):
        return sorted((r for r in self.schema.records.values() if r.form_name),
                      key=lambda r: r.form_name)

    def outputs(self):
        """Path (relative to the output folder) -> text."""
        files = {}
        for record in self.forms():
            fields = [FormField(f, self.schema.enums) for f in record.fields
                      if f.form_rules is not None]
            for f in fields:
                if f.name in TAKEN:
                    from .schema import SchemaError
                    raise SchemaError(f.field.where, f"the form field '{f.name}' would hide a "
                                                     "member of the form; give it cpp=<name>")
            base = f"forms/{record.domain}/{record.form_name}"
            files[f"include/{base}.h"] = self.header(record, fields)
            files[f"src/{base}.cpp"] = self.source(record, fields)
        return files

    def origin(self, record):
        path = record.where[0]
        return f"records/{os.path.basename(os.path.dirname(path))}/{os.path.basename(path)}"

    def header(self, record, fields):
        form = record.form_name
        r = f"::brantel::api::{record.name}"
        props = "".join(
            f"    Q_PROPERTY({f.prop} {f.name} READ {f.name} WRITE {f.setter} NOTIFY {f.signal})\n"
            for f in fields)
        accessors = "".join(
            f"    {f.prop} {f.name}() const;\n    void {f.setter}({f.param()});\n"
            for f in fields)
        signals = "".join(f"    void {f.signal}();\n" for f in fields)
        members = "".join(f"    std::optional<{f.held}> m_{f.name};\n" for f in fields)
        includes = {f"api/records/{record.domain}/{record.name}.h"}
        for f in fields:
            if f.enum:
                includes.add(f"api/records/{self.schema.enums[f.enum].domain}/{f.enum}.h")
        include_lines = "".join(f'#include "{i}"\n' for i in sorted(includes))
        names = ", ".join(f.field.key for f in fields)
        return f"""// Generated from {self.origin(record)}; do not edit.
#pragma once

{include_lines}#include "ui_kit/forms/RecordForm.h"

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace brantel::forms {{

// The form of wire record "{record.name}": {names}.
class {form} final : public ::brantel::RecordForm
{{
    Q_OBJECT
{props}public:
    explicit {form}(QObject *parent = nullptr);

{accessors}
    // Every field of the form from the builder's; the form is then clean.
    void load({r}Builder &builder);
    void load(const {r} &record);
    // The form's fields into the builder; the builder's other fields stay.
    void writeTo({r}Builder &builder) const;

signals:
{signals}
protected:
    std::vector<FieldCheck> checks() const override;

private:
{members}}};

}} // namespace brantel::forms
"""

    def source(self, record, fields):
        form = record.form_name
        r = f"::brantel::api::{record.name}"
        enums = sorted({f.enum for f in fields if f.enum})
        members_of = ""
        for name in enums:
            enum = self.schema.enums[name]
            cases = "".join(
                f"    case static_cast<qint64>(::brantel::api::{name}::{m.cpp_name}):\n"
                f"        return ::brantel::api::{name}::{m.cpp_name};\n"
                for m in enum.members)
            # Guarded: forms compiled in one batch share one anonymous namespace.
            members_of += f"""
#ifndef BRANTEL_FORMS_{name}_OF
#define BRANTEL_FORMS_{name}_OF
// A member of {name} by its wire integer; none for an integer the enum lacks.
std::optional<::brantel::api::{name}> {lower_first(name)}Of(std::optional<qint64> wire)
{{
    if (!wire)
        return std::nullopt;
    switch (*wire) {{
{cases}    default:
        return std::nullopt;
    }}
}}
#endif
"""
        anonymous = f"namespace {{\n{members_of}\n}} // namespace\n\n" if members_of else ""
        accessors = ""
        for f in fields:
            accessors += f"""
{f.prop} {form}::{f.name}() const
{{
    {f.getter_body()}
}}

void {form}::{f.setter}({f.param()})
{{
    {f.next_value()}
    if (next == m_{f.name})
        return;
    m_{f.name} = next;
    edited();
    emit {f.signal}();
}}
"""
        loads = "".join(
            f"""    {{
        const auto &value = builder.{f.name}();
        const std::optional<{f.held}> next = {f.from_builder()};
        if (next != m_{f.name}) {{
            m_{f.name} = next;
            emit {f.signal}();
        }}
    }}
""" for f in fields)
        writes = "".join(f"    builder.set{upper_first(f.name)}({f.to_builder()});\n"
                         for f in fields)
        checked = [f for f in fields if f.field.form_rules]
        if checked:
            check_lines = "".join(
                f'    found.push_back({{"{f.field.key}", {f.check_value()}, {f.validator()}}});\n'
                for f in checked)
            checks = (f"    std::vector<FieldCheck> found;\n    found.reserve({len(checked)});\n"
                      f"{check_lines}    return found;")
        else:
            checks = "    return {};"
        return f"""// Generated from {self.origin(record)}; do not edit.
#include "forms/{record.domain}/{form}.h"

#include "ui_kit/forms/Validators.h"

#include <cstdint>
#include <string>

namespace brantel::forms {{

{anonymous}{form}::{form}(QObject *parent)
    : RecordForm(parent)
{{
}}
{accessors}
void {form}::load({r}Builder &builder)
{{
{loads}    markClean();
}}

void {form}::load(const {r} &record)
{{
    {r}Builder builder = record.toBuilder();
    load(builder);
}}

void {form}::writeTo({r}Builder &builder) const
{{
{writes}}}

std::vector<{form}::FieldCheck> {form}::checks() const
{{
{checks}
}}

}} // namespace brantel::forms
"""
