#!/usr/bin/env python3
"""Generates the REST groups of the app from api/rest/*.rest (the format: README.md).

    generate_rest.py --out DIR --records-dir DIR [--list-outputs] SCHEMA...

The types are those of the record schemas under --records-dir. Files whose text is unchanged are
left alone. An error in a file is reported as "file:line: error: ..." and the exit status is 1.
"""

import argparse
import os
import pathlib
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from brantelgen import rest_schema  # noqa: E402
from brantelgen.rest_schema import PathParam  # noqa: E402
from brantelgen.schema import SchemaError, load  # noqa: E402

SCALARS = {
    "int": "std::int64_t",
    "double": "double",
    "bool": "bool",
    "String": "std::string",
    "DateTime": "api::DateTime",
    "Date": "api::Date",
    "Json": "api::JsonValue",
}
SCALAR_INCLUDES = {
    "DateTime": "api/serialization/DateTime.h",
    "Date": "api/serialization/Date.h",
    "Json": "api/serialization/JsonValue.h",
}


class Types:
    """The C++ spelling of the record schemas' types in the REST groups."""

    def __init__(self, records):
        self.records = records

    def cpp(self, t):
        if t.name == "List":
            return f"api::List<{self.cpp(t.params[0])}>"
        return SCALARS.get(t.name, f"api::{t.name}")

    def full_type(self, t):
        if t.name == "List":
            return f"api::FullType::list({self.full_type(t.params[0])})"
        if t.name in self.records.records:
            return f"api::{t.name}::fullType()"
        return f'api::FullType("{t.name}")'

    def includes(self, t, into):
        if t.name == "List":
            into.add("api/serialization/List.h")
            self.includes(t.params[0], into)
        elif t.name in SCALAR_INCLUDES:
            into.add(SCALAR_INCLUDES[t.name])
        elif t.name not in SCALARS:
            owner = self.records.records.get(t.name) or self.records.enums[t.name]
            into.add(f"api/records/{owner.domain}/{t.name}.h")


def path_text(endpoint):
    """The endpoint's path with its parameters as QString::arg places."""
    text, index = "", 0
    for part in endpoint.path:
        if isinstance(part, PathParam):
            index += 1
            text += f"%{index}"
        else:
            text += part
    return text


def result_type(endpoint, types):
    if endpoint.result == "bytes":
        return "QByteArray"
    if endpoint.result == "none":
        return "bool"
    return types.cpp(endpoint.result)


def write_answer(endpoint, types):
    """The shape a write's answer must have: a page of rows when its result record is one."""
    if endpoint.answer == "new-id":
        return "NewId"
    record = types.records.records.get(endpoint.result.name)
    keys = {f.key for f in record.fields} if record else set()
    return "Page" if {"items", "totalCount"} <= keys else "Single"


def signature(endpoint, types, with_defaults):
    # By value: a coroutine must not hold references to its caller's temporaries.
    args = [f"{types.cpp(p.type)} {p.name}" for p in endpoint.path_params()]
    if endpoint.body:
        args.append(f"{types.cpp(endpoint.body)} body")
    for q in endpoint.query:
        if q.required:
            args.append(f"{types.cpp(q.type)} {q.arg}")
    for q in endpoint.query:
        if not q.required:
            default = " = std::nullopt" if with_defaults else ""
            args.append(f"std::optional<{types.cpp(q.type)}> {q.arg}{default}")
    return ", ".join(args)


def generate_group(group, types):
    includes = {"net/RestCall.h"}
    for e in group.endpoints:
        for t in e.types():
            types.includes(t, includes)
    name = group.name
    header = [f"// Generated from {group.source}; do not edit.", "#pragma once", ""]
    header += [f'#include "{i}"' for i in sorted(includes)]
    header += ["", "#include <optional>", "", "namespace brantel {", "",
               f"// The REST group of \"{group.path}\".",
               f"class {name} final", "{", "public:",
               f"    {name}(HttpClient &client, const api::Registry &serializers)",
               "        : m_client(client)", "        , m_serializers(serializers)", "    {",
               "    }", ""]
    body = [f"// Generated from {group.source}; do not edit.", f'#include "api/rest/{name}.h"', "",
            "#include <chrono>", "", "namespace brantel {", ""]
    for e in group.endpoints:
        ret = f"QCoro::Task<RestResponse<{result_type(e, types)}>>"
        header.append(f"    {ret} {e.name}({signature(e, types, True)});")
        body.append(f"{ret} {name}::{e.name}({signature(e, types, False)})")
        body.append("{")
        path_expr = f'QStringLiteral("{group.path}{path_text(e)}")'
        for p in e.path_params():
            path_expr += f".arg(pathSegment({p.name}))"
        body.append(f'    HttpRequest request = m_client.request("{e.method}", {path_expr});')
        if e.timeout:
            body.append(f"    request.connectTimeout = std::chrono::seconds({e.timeout});")
            body.append(f"    request.receiveTimeout = std::chrono::seconds({e.timeout});")
        for q in e.query:
            adder = "addListQuery" if q.type.name == "List" else "addQuery"
            value = q.arg if q.required else f"*{q.arg}"
            line = (f'{adder}(request, m_serializers, "{q.key}", {value}, '
                    f'{types.full_type(q.type)});')
            body.append(f"    {line}" if q.required else f"    if ({q.arg})\n        {line}")
        if e.body:
            body.append("    setJsonBody(request, m_serializers, body, "
                        f"{types.full_type(e.body)});")
        if e.result == "bytes":
            body.append("    co_return co_await sendForBytes(m_client, std::move(request));")
        elif e.result == "none":
            body.append("    co_return co_await sendWithoutResult(m_client, std::move(request));")
        else:
            # A write's answer must be the backend's own envelope of the declared shape; a read,
            # also one sent by POST, keeps the status rule.
            arguments = (f"(m_client, m_serializers, std::move(request), "
                         f"{types.full_type(e.result)}")
            if e.method == "GET" or e.answer == "read":
                body.append(f"    co_return co_await sendForJson<{types.cpp(e.result)}>"
                            f"{arguments});")
            else:
                body.append(f"    co_return co_await sendForWrite<{types.cpp(e.result)}>"
                            f"{arguments}, WriteAnswer::{write_answer(e, types)});")
        body += ["}", ""]
    header += ["", "private:", "    HttpClient &m_client;",
               "    const api::Registry &m_serializers;", "};", "", "} // namespace brantel", ""]
    body += ["} // namespace brantel", ""]
    return "\n".join(header), "\n".join(body)


def write_if_changed(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    if path.exists() and path.read_text(encoding="utf-8") == text:
        return
    path.write_text(text, encoding="utf-8")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--records-dir", required=True)
    parser.add_argument("--list-outputs", action="store_true")
    parser.add_argument("schemas", nargs="+")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    try:
        records = load(str(p) for p in pathlib.Path(args.records_dir).glob("*/*.schema"))
        groups = rest_schema.load(records, args.schemas)
    except SchemaError as error:
        print(error, file=sys.stderr)
        return 1
    if args.list_outputs:
        for group in groups:
            print(out / "src" / f"{group.name}.cpp")
        return 0
    types = Types(records)
    for group in groups:
        header, body = generate_group(group, types)
        write_if_changed(out / "include" / "api" / "rest" / f"{group.name}.h", header)
        write_if_changed(out / "src" / f"{group.name}.cpp", body)
    return 0


if __name__ == "__main__":
    sys.exit(main())
