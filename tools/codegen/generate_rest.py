#!/usr/bin/env python3
"""Generates the REST groups of the app from api/rest/*.rest.

One group per file section:

    group DefinitionsApi /api/app/definitions
      GET getAppVersion /app-version -> ApiResultOfString
      GET getCountryDetails /country-details/{countryId:int} -> CountryWithCitiesModel
      GET getActs . query=CompanyId:String!,SkipCount:int -> ApiResultPagedOfActDto
      POST createAct . body=ActCreateDto -> ApiResultOfActDto
      GET exportPdf /pdf timeout=420 -> bytes
      DELETE deleteAct /{id:String} -> none
    end

A path of "." is the group's own path. Query keys keep the backend's spelling; "!" marks a
required one, the others are optional arguments that are left out when not given. Types are
those of the record schemas. Every error names the file and line.
"""

import argparse
import pathlib
import re
import sys

SCALARS = {
    "int": ("std::int64_t", 'api::FullType("int")'),
    "double": ("double", 'api::FullType("double")'),
    "bool": ("bool", 'api::FullType("bool")'),
    "String": ("std::string", 'api::FullType("String")'),
    "DateTime": ("api::DateTime", 'api::FullType("DateTime")'),
    "Date": ("api::Date", 'api::FullType("Date")'),
    "Json": ("api::JsonValue", 'api::FullType("Json")'),
}
SCALAR_INCLUDES = {
    "DateTime": "api/serialization/DateTime.h",
    "Date": "api/serialization/Date.h",
    "Json": "api/serialization/JsonValue.h",
}
INSTANCE_ARG_NAMES = {"bool": "Boolean", "int": "Int32", "double": "Decimal", "String": "String"}
METHODS = {"GET", "POST", "PUT", "DELETE", "PATCH"}


class SchemaError(Exception):
    pass


def split_args(text):
    parts, depth, current = [], 0, ""
    for ch in text:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        if ch == "," and depth == 0:
            parts.append(current.strip())
            current = ""
        else:
            current += ch
    if current.strip():
        parts.append(current.strip())
    return parts


def record_names(schema_files):
    """Every record, enum and wrapper instance with its domain, and the set of enums."""
    names, enums = {}, set()
    for path in schema_files:
        domain = path.parent.name
        for line in path.read_text(encoding="utf-8").splitlines():
            line = line.split("#", 1)[0].strip()
            m = re.match(r"^(record|enum)\s+(\w+)", line)
            if m:
                names[m.group(2)] = domain
                if m.group(1) == "enum":
                    enums.add(m.group(2))
                continue
            m = re.match(r"^instance\s+(\w+)<(.+)>(?:\s+as\s+(\w+))?$", line)
            if m:
                name = m.group(3) or m.group(1) + "".join(
                    INSTANCE_ARG_NAMES.get(a, a) for a in split_args(m.group(2)))
                names[name] = domain
    return names, enums


class Types:
    def __init__(self, names, enums):
        self.names, self.enums = names, enums

    def parse(self, text, where):
        m = re.match(r"^(\w+)(?:<(.+)>)?$", text)
        if not m:
            raise SchemaError(f"{where}: error: bad type '{text}'")
        root, args = m.group(1), m.group(2)
        if root == "List":
            if not args:
                raise SchemaError(f"{where}: error: List needs an element type")
            return ("List", self.parse(args, where))
        if args:
            raise SchemaError(f"{where}: error: '{root}' takes no type arguments")
        if root not in SCALARS and root not in self.names:
            raise SchemaError(f"{where}: error: unknown type '{root}'")
        return root

    def cpp(self, t):
        if isinstance(t, tuple):
            return f"api::List<{self.cpp(t[1])}>"
        return SCALARS[t][0] if t in SCALARS else f"api::{t}"

    def full_type(self, t):
        if isinstance(t, tuple):
            return f"api::FullType::list({self.full_type(t[1])})"
        if t in SCALARS:
            return SCALARS[t][1]
        if t in self.enums:
            return f'api::FullType("{t}")'
        return f"api::{t}::fullType()"

    def includes(self, t, into):
        if isinstance(t, tuple):
            into.add("api/serialization/List.h")
            self.includes(t[1], into)
        elif t in SCALAR_INCLUDES:
            into.add(SCALAR_INCLUDES[t])
        elif t in self.names:
            into.add(f"api/records/{self.names[t]}/{t}.h")


def lower_first(text):
    return text[:1].lower() + text[1:]


class Endpoint:
    def __init__(self, method, name, path, options, result, where):
        self.method, self.name, self.path, self.where = method, name, path, where
        self.body = options.get("body")
        self.query = options.get("query", [])
        self.timeout = options.get("timeout")
        self.result = result


def parse_file(path, types):
    groups = []
    group = None
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        where = f"{path}:{number}"
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        words = line.split()
        if words[0] == "group":
            if group:
                raise SchemaError(f"{where}: error: group inside group")
            if len(words) != 3:
                raise SchemaError(f"{where}: error: expected 'group Name /path'")
            group = {"name": words[1], "path": words[2], "endpoints": [], "where": where}
            continue
        if words[0] == "end":
            if not group:
                raise SchemaError(f"{where}: error: 'end' without group")
            groups.append(group)
            group = None
            continue
        if not group:
            raise SchemaError(f"{where}: error: endpoint outside a group")
        m = re.match(r"^(\w+)\s+(\w+)\s+(\S+)((?:\s+\w+=\S+)*)\s+->\s+(\S+)$", line)
        if not m or m.group(1) not in METHODS:
            raise SchemaError(f"{where}: error: expected 'METHOD name path [options] -> Result'")
        options = {}
        for option in m.group(4).split():
            key, _, value = option.partition("=")
            if key == "body":
                options["body"] = types.parse(value, where)
            elif key == "query":
                params = []
                for item in split_args(value):
                    qm = re.match(r"^(\w+):(.+?)(!?)$", item)
                    if not qm:
                        raise SchemaError(f"{where}: error: bad query parameter '{item}'")
                    params.append((qm.group(1), types.parse(qm.group(2), where), qm.group(3) == "!"))
                options["query"] = params
            elif key == "timeout":
                if not value.isdigit():
                    raise SchemaError(f"{where}: error: timeout takes whole seconds")
                options["timeout"] = int(value)
            else:
                raise SchemaError(f"{where}: error: unknown option '{key}'")
        result = m.group(5)
        if result not in ("bytes", "none"):
            result = types.parse(result, where)
        endpoint = Endpoint(m.group(1), m.group(2), m.group(3), options, result, where)
        if any(e.name == endpoint.name for e in group["endpoints"]):
            raise SchemaError(f"{where}: error: duplicate endpoint '{endpoint.name}'")
        group["endpoints"].append(endpoint)
    if group:
        raise SchemaError(f"{group['where']}: error: group without 'end'")
    return groups


def path_parts(endpoint, types):
    """The C++ expression of the path and the path parameters."""
    template = "" if endpoint.path == "." else endpoint.path
    params, pieces, index = [], [], 1
    for m in re.finditer(r"\{(\w+):(\w+)\}", template):
        params.append((m.group(1), types.parse(m.group(2), endpoint.where)))
    text = template
    for name, _ in params:
        text = re.sub(r"\{" + name + r":\w+\}", f"%{index}", text)
        index += 1
    if "{" in text:
        raise SchemaError(f"{endpoint.where}: error: a path parameter needs a type: {{name:Type}}")
    return text, params


def result_type(endpoint, types):
    if endpoint.result == "bytes":
        return "QByteArray"
    if endpoint.result == "none":
        return "bool"
    return types.cpp(endpoint.result)


def signature(endpoint, types, path_params, with_defaults):
    args = [f"const std::string &{n}" if t == "String" else f"{types.cpp(t)} {n}"
            for n, t in path_params]
    if endpoint.body:
        args.append(f"const {types.cpp(endpoint.body)} &body")
    for key, t, required in endpoint.query:
        if required:
            args.append(f"const {types.cpp(t)} &{lower_first(key)}")
    for key, t, required in endpoint.query:
        if not required:
            default = " = std::nullopt" if with_defaults else ""
            args.append(f"const std::optional<{types.cpp(t)}> &{lower_first(key)}{default}")
    return ", ".join(args)


def generate_group(group, types, source):
    includes = {"RestCall.h"}
    for e in group["endpoints"]:
        for t in ([e.body] if e.body else []) + [q[1] for q in e.query]:
            types.includes(t, includes)
        if e.result not in ("bytes", "none"):
            types.includes(e.result, includes)
        for _, t in path_parts(e, types)[1]:
            types.includes(t, includes)
    name = group["name"]
    header = [f"// Generated from {source}; do not edit.", "#pragma once", ""]
    header += [f'#include "{i}"' for i in sorted(includes)]
    header += ["", "#include <optional>", "", "namespace brantel {", "",
               f"// The REST group of \"{group['path']}\".",
               f"class {name} final", "{", "public:",
               f"    {name}(HttpClient &client, const api::Registry &serializers)",
               "        : m_client(client)", "        , m_serializers(serializers)", "    {",
               "    }", ""]
    body = [f"// Generated from {source}; do not edit.", f'#include "rest/{name}.h"', "",
            "#include <chrono>", "", "namespace brantel {", ""]
    for e in group["endpoints"]:
        path_text, path_params = path_parts(e, types)
        ret = f"QCoro::Task<RestResponse<{result_type(e, types)}>>"
        header.append(f"    {ret} {e.name}({signature(e, types, path_params, True)});")
        body.append(f"{ret} {name}::{e.name}({signature(e, types, path_params, False)})")
        body.append("{")
        path_expr = f'QStringLiteral("{group["path"]}{path_text}")'
        for pname, _ in path_params:
            path_expr += f".arg(pathSegment({pname}))"
        body.append(f'    HttpRequest request = m_client.request("{e.method}", {path_expr});')
        if e.timeout:
            body.append(f"    request.connectTimeout = std::chrono::seconds({e.timeout});")
            body.append(f"    request.receiveTimeout = std::chrono::seconds({e.timeout});")
        for key, t, required in e.query:
            arg = lower_first(key)
            adder = "addListQuery" if isinstance(t, tuple) else "addQuery"
            value = arg if required else f"*{arg}"
            line = f'{adder}(request, m_serializers, "{key}", {value}, {types.full_type(t)});'
            body.append(f"    {line}" if required else f"    if ({arg})\n        {line}")
        if e.body:
            body.append(f"    setJsonBody(request, m_serializers, body, {types.full_type(e.body)});")
        if e.result == "bytes":
            body.append("    co_return co_await sendForBytes(m_client, std::move(request));")
        elif e.result == "none":
            body.append("    co_return co_await sendWithoutResult(m_client, std::move(request));")
        else:
            body.append(f"    co_return co_await sendForJson<{types.cpp(e.result)}>(m_client, "
                        f"m_serializers, std::move(request), {types.full_type(e.result)});")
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
    names, enums = record_names(sorted(pathlib.Path(args.records_dir).glob("*/*.schema")))
    types = Types(names, enums)
    out = pathlib.Path(args.out)
    try:
        groups = []
        for schema in args.schemas:
            groups += [(g, pathlib.Path(schema).name) for g in parse_file(pathlib.Path(schema), types)]
        seen = {}
        for group, source in groups:
            if group["name"] in seen:
                raise SchemaError(f"{group['where']}: error: group '{group['name']}' also at "
                                  f"{seen[group['name']]}")
            seen[group["name"]] = group["where"]
    except SchemaError as error:
        print(error, file=sys.stderr)
        return 1
    if args.list_outputs:
        for group, _ in groups:
            print(out / "src" / f"{group['name']}.cpp")
        return 0
    for group, source in groups:
        header, body = generate_group(group, types, source)
        write_if_changed(out / "include" / "rest" / f"{group['name']}.h", header)
        write_if_changed(out / "src" / f"{group['name']}.cpp", body)
    return 0


if __name__ == "__main__":
    sys.exit(main())
