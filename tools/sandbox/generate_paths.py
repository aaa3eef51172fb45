#!/usr/bin/env python3
"""Writes the sandbox's table of the REST groups' paths, read from api/rest/*.rest.

    generate_paths.py --out FILE --records-dir DIR SCHEMA...

The sandbox serves the paths the app's REST groups call; taking them from the same schemas keeps
the two from drifting apart. The file is left alone when its text is unchanged.
"""

import argparse
import os
import pathlib
import sys

CODEGEN = pathlib.Path(__file__).resolve().parent.parent / "codegen"
sys.path.insert(0, str(CODEGEN))

from brantelgen import rest_schema  # noqa: E402
from brantelgen.rest_schema import PathParam  # noqa: E402
from brantelgen.schema import SchemaError, load  # noqa: E402


def route_path(group, endpoint):
    """The endpoint's path as a route takes it: up to its first parameter, then "*"."""
    text = group.path
    for part in endpoint.path:
        if isinstance(part, PathParam):
            return text + "*"
        text += part
    return text


def full_path(group, endpoint):
    """The endpoint's whole path, each parameter standing as "{name}"."""
    return group.path + "".join(
        "{" + part.name + "}" if isinstance(part, PathParam) else part for part in endpoint.path)


def generate(groups):
    lines = ["// Generated from api/rest/*.rest by tools/sandbox/generate_paths.py; do not edit.",
             "#pragma once", "",
             "// The paths of the REST groups, one namespace a group: `base` is the group's own",
             "// path, and each endpoint's path is named after it. A path with parameters stands",
             "// as its text before the first one followed by \"*\", the prefix a route matches.",
             "namespace brantel::sandbox::paths {", ""]
    for group in groups:
        names = {e.name for e in group.endpoints}
        if "base" in names:
            raise SchemaError(f"{group.where}: an endpoint named 'base' hides the group's path")
        lines.append(f"namespace {group.name} {{")
        lines.append(f'inline constexpr char base[] = "{group.path}";')
        for e in group.endpoints:
            lines.append(f'inline constexpr char {e.name}[] = "{route_path(group, e)}";')
        lines += [f"}} // namespace {group.name}", ""]
    lines += ["// Every call but a GET, with its whole path: the app takes a write's answer only as",
              "// the backend's envelope, unless the call answers a file.",
              "struct Write",
              "{",
              "    const char *method;",
              "    const char *path;",
              "    bool answersFile;",
              "};", "",
              "inline constexpr Write writes[] = {"]
    for group in groups:
        for e in group.endpoints:
            if e.method == "GET":
                continue
            answers_file = "true" if e.result == "bytes" else "false"
            lines.append(f'    {{"{e.method}", "{full_path(group, e)}", {answers_file}}},')
    lines += ["};", "",
              "// Every call of the REST groups, with its whole path and the group and endpoint",
              "// it is named by in the schemas.",
              "struct Call",
              "{",
              "    const char *method;",
              "    const char *path;",
              "    const char *name;",
              "};", "",
              "inline constexpr Call calls[] = {"]
    for group in groups:
        for e in group.endpoints:
            lines.append(f'    {{"{e.method}", "{full_path(group, e)}", "{group.name}.{e.name}"}},')
    lines += ["};", "", "} // namespace brantel::sandbox::paths", ""]
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--records-dir", required=True)
    parser.add_argument("schemas", nargs="+")
    args = parser.parse_args()
    try:
        records = load(str(p) for p in pathlib.Path(args.records_dir).glob("*/*.schema"))
        groups = rest_schema.load(records, sorted(args.schemas))
        text = generate(groups)
    except SchemaError as error:
        print(error, file=sys.stderr)
        return 1
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    if not out.exists() or out.read_text(encoding="utf-8") != text:
        out.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
