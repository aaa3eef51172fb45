"""Parser and checker of the REST group format (see ../README.md).

The types are those of the record schemas, checked against a loaded record Schema.
"""

import os
import re

from .emit import lower_first
from .schema import CPP_RESERVED, IDENT, SCALARS, SchemaError, check_type, parse_type, read_lines

METHODS = ("GET", "POST", "PUT", "DELETE", "PATCH")
OPTIONS = ("query", "body", "timeout", "answer")
# What a write's answer must hold: "read" marks a call that only reads whatever its method, so
# its answer follows the read rules; "new-id" marks a create, whose success carries the new id.
ANSWERS = ("read", "new-id")
# Results that are no record type: the raw answer body, or only whether the call succeeded.
PLAIN_RESULTS = ("bytes", "none")
# pathSegment() has overloads for these only.
PATH_TYPES = ("String", "int")
# encodeQueryParameter() writes these as plain text; records and Json would go out as JSON.
QUERY_SCALARS = SCALARS - {"Json"}
# Names the generated call bodies declare themselves.
CALL_LOCALS = {"request"}
ENDPOINT_FORM = "expected 'METHOD name path [option=value...] -> Result'"
PATH_PARAMETER = re.compile(r"^\{([A-Za-z_][A-Za-z0-9_]*):([^{}]+)\}$")


class PathParam:
    def __init__(self, name, type_ref):
        self.name = name
        self.type = type_ref


class QueryParam:
    def __init__(self, key, type_ref, required):
        self.key = key
        self.type = type_ref
        self.required = required
        self.arg = lower_first(key)


class Endpoint:
    def __init__(self, method, name, where):
        self.method = method
        self.name = name
        self.where = where
        self.path = []  # literal texts and PathParams, in order; empty for the group's own path
        self.query = []
        self.body = None
        self.timeout = None
        self.answer = None  # one of ANSWERS, or None for the method's own rule
        self.result = None  # a TypeRef, or one of PLAIN_RESULTS

    def path_params(self):
        return [part for part in self.path if isinstance(part, PathParam)]

    def types(self):
        """Every TypeRef the endpoint names."""
        found = [p.type for p in self.path_params()] + [q.type for q in self.query]
        if self.body:
            found.append(self.body)
        if self.result not in PLAIN_RESULTS:
            found.append(self.result)
        return found


class Group:
    def __init__(self, name, path, source, where):
        self.name = name
        self.path = path
        self.source = source  # the file name, for the generated files' first line
        self.where = where
        self.endpoints = []


def split_top_level(text):
    """Splits at the commas that are not inside <...>."""
    parts, depth, current = [], 0, ""
    for ch in text:
        depth += {"<": 1, ">": -1}.get(ch, 0)
        if ch == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += ch
    return parts + [current]


def rest_type(records, text, where):
    """A type of the record schemas as REST calls use it: no '?', and List the only collection."""
    type_ref = parse_type(text, where)
    for part in type_ref.walk():
        if part.nullable:
            raise SchemaError(where, f"a REST type takes no '?': '{text}'")
        if part.is_collection() and part.name != "List":
            raise SchemaError(where, f"REST calls take List, not {part.name}: '{text}'")
    check_type(records, type_ref, where)
    return type_ref


def parse_path(records, text, where):
    if text == ".":
        return []
    if not text.startswith("/"):
        raise SchemaError(where, f"an endpoint path starts with '/' or is '.': '{text}'")
    parts = []
    for chunk in re.split(r"(\{[^{}]*\})", text):
        match = PATH_PARAMETER.match(chunk)
        if match:
            type_ref = rest_type(records, match.group(2), where)
            if type_ref.name not in PATH_TYPES:
                raise SchemaError(where, f"the path parameter '{match.group(1)}' is "
                                         f"{type_ref.text()}; path parameters are String or int")
            parts.append(PathParam(match.group(1), type_ref))
        elif "{" in chunk or "}" in chunk:
            raise SchemaError(where, f"cannot read the path '{text}': a path parameter is "
                                     "{name:String} or {name:int}")
        elif chunk:
            parts.append(chunk)
    return parts


def parse_query(records, text, where):
    params = []
    for item in split_top_level(text):
        key, colon, type_text = item.partition(":")
        required = type_text.endswith("!")
        if not colon or not IDENT.match(key) or not type_text.rstrip("!"):
            raise SchemaError(where, f"bad query parameter '{item}': expected Key:Type or "
                                     "Key:Type! (required)")
        type_ref = rest_type(records, type_text[:-1] if required else type_text, where)
        value = type_ref.params[0] if type_ref.name == "List" else type_ref
        if value.name not in QUERY_SCALARS and value.name not in records.enums:
            raise SchemaError(where, f"the query parameter '{key}' is {type_ref.text()}; a query "
                                     "value is a scalar other than Json, an enum or a List of them")
        params.append(QueryParam(key, type_ref, required))
    return params


def parse_option(records, endpoint, token, where):
    key, equals, value = token.partition("=")
    if not equals:
        raise SchemaError(where, f"'{token}' is no option=value; {ENDPOINT_FORM}")
    if key not in OPTIONS:
        raise SchemaError(where, f"unknown option '{key}'")
    if not value:
        raise SchemaError(where, f"'{key}=' needs a value")
    if key == "query":
        if endpoint.query:
            raise SchemaError(where, "a second 'query='; list all parameters in one")
        endpoint.query = parse_query(records, value, where)
        return
    if getattr(endpoint, key) is not None:
        raise SchemaError(where, f"a second '{key}='")
    if key == "body":
        endpoint.body = rest_type(records, value, where)
    elif key == "answer":
        if value not in ANSWERS:
            raise SchemaError(where, f"answer takes one of {', '.join(ANSWERS)}, not '{value}'")
        endpoint.answer = value
    elif not re.fullmatch(r"[0-9]+", value) or int(value) == 0:
        raise SchemaError(where, f"timeout takes whole seconds above 0, not '{value}'")
    else:
        endpoint.timeout = int(value)


def check_arguments(endpoint, where):
    """The C++ arguments of the call: distinct names that C++ and the call's body leave free."""
    names = [p.name for p in endpoint.path_params()] + [q.arg for q in endpoint.query]
    if endpoint.body:
        names.append("body")
    seen = set()
    for name in names:
        if name in CPP_RESERVED or name in CALL_LOCALS:
            raise SchemaError(where, f"'{name}' cannot be an argument name in C++")
        if name in seen:
            raise SchemaError(where, f"two arguments of '{endpoint.name}' are named '{name}'")
        seen.add(name)


def parse_endpoint(records, group, tokens, where):
    if tokens[0] not in METHODS:
        raise SchemaError(where, f"unknown method '{tokens[0]}' (one of {', '.join(METHODS)})")
    if "->" not in tokens:
        raise SchemaError(where, f"missing '-> Result'; {ENDPOINT_FORM}")
    arrow = tokens.index("->")
    if arrow < 3 or arrow != len(tokens) - 2:
        raise SchemaError(where, ENDPOINT_FORM)
    name = tokens[1]
    if not IDENT.match(name) or name in CPP_RESERVED:
        raise SchemaError(where, f"'{name}' cannot be the name of a C++ member function")
    if name == group.name:
        raise SchemaError(where, f"an endpoint cannot take the name of its group '{name}'")
    endpoint = Endpoint(tokens[0], name, where)
    endpoint.path = parse_path(records, tokens[2], where)
    for token in tokens[3:arrow]:
        parse_option(records, endpoint, token, where)
    result = tokens[-1]
    endpoint.result = result if result in PLAIN_RESULTS else rest_type(records, result, where)
    if endpoint.answer and endpoint.method == "GET":
        raise SchemaError(where, "a GET reads anyway; 'answer=' is for the other methods")
    if endpoint.answer and endpoint.result in PLAIN_RESULTS:
        raise SchemaError(where, f"'answer=' needs a record result, not '{endpoint.result}'")
    check_arguments(endpoint, where)
    return endpoint


def parse_file(records, path):
    groups = []
    group = None
    for where, line, tokens in read_lines(path):
        head = tokens[0]
        if head == "group":
            if group:
                raise SchemaError(where, f"group inside group '{group.name}'")
            if len(tokens) != 3:
                raise SchemaError(where, "expected 'group Name /path'")
            name, group_path = tokens[1], tokens[2]
            if not IDENT.match(name) or name in CPP_RESERVED:
                raise SchemaError(where, f"'{name}' is not a valid group name")
            if not group_path.startswith("/"):
                raise SchemaError(where, f"a group path starts with '/': '{group_path}'")
            group = Group(name, group_path, os.path.basename(path), where)
        elif head == "end":
            if not group:
                raise SchemaError(where, "'end' without group")
            if len(tokens) != 1:
                raise SchemaError(where, f"unexpected '{line}'; a group ends with 'end' alone")
            if not group.endpoints:
                raise SchemaError(group.where, f"group '{group.name}' has no endpoints")
            groups.append(group)
            group = None
        elif not group:
            raise SchemaError(where, "endpoint outside a group")
        else:
            endpoint = parse_endpoint(records, group, tokens, where)
            for other in group.endpoints:
                if other.name == endpoint.name:
                    raise SchemaError(where, f"duplicate endpoint '{endpoint.name}' in "
                                             f"'{group.name}' (first at {other.where[0]}:"
                                             f"{other.where[1]})")
            group.endpoints.append(endpoint)
    if group:
        raise SchemaError(group.where, f"group '{group.name}' has no 'end'")
    return groups


def load(records, paths):
    """The groups of the files, in order; records is the loaded record Schema."""
    groups, seen = [], {}
    for path in paths:
        for group in parse_file(records, path):
            if group.name in seen:
                first = seen[group.name]
                raise SchemaError(group.where, f"duplicate group '{group.name}' (first at "
                                               f"{first[0]}:{first[1]})")
            seen[group.name] = group.where
            groups.append(group)
    return groups
