"""Parser and checker of the record schema format (see ../README.md)."""

import os
import re

SCALARS = {"bool", "int", "double", "String", "DateTime", "Json", "Date"}
COLLECTIONS = {"List": 1, "Set": 1, "Map": 2}
ATTRIBUTES = {"required", "secret", "print", "cpp", "form"}
# The rules a form field may carry (form=rule,rule:N): name -> (takes a number, String only).
FORM_RULES = {"required": (False, False), "requiredText": (False, True),
              "integer": (False, True), "email": (False, True),
              "taxNumber": (False, True), "password": (False, True),
              "maxLength": (True, True), "minLength": (True, True)}
FORM_SCALARS = {"bool", "int", "double", "String"}

# Names a C++ identifier must not take: keywords, and macros that platform headers define.
CPP_RESERVED = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
    "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
    "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
    "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
    "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
    "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
    "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
    "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
    # platform macros
    "DELETE", "IN", "OUT", "OPTIONAL", "ERROR", "NO_ERROR", "TRUE", "FALSE", "NULL", "CONST",
    "VOID", "DOMAIN", "OVERFLOW", "UNDERFLOW", "EOF", "INFINITE", "ABSOLUTE", "RELATIVE",
    "TRANSPARENT", "OPAQUE", "PASCAL", "CALLBACK", "interface", "min", "max", "small",
    "major", "minor", "unix", "linux", "errno", "stdin", "stdout", "stderr", "assert",
}

# Member names the generated classes use themselves.
GENERATED_MEMBERS = {
    "build", "replace", "materialize", "toBuilder", "hashCode", "toString", "wireName",
    "fullType", "isSameAs", "Data",
}

# Names of the runtime's own types, which a record or enum must not take.
RUNTIME_TYPES = {
    "List", "ListBuilder", "Map", "MapBuilder", "Set", "SetBuilder", "Date", "DateTime",
    "JsonValue", "FullType", "Registry", "RegistryBuilder", "Serializer", "RecordTextForm",
    "DateSerializer", "EnumMember",
}

SCALAR_INSTANCE_NAMES = {"bool": "Boolean", "int": "Int32", "double": "Decimal",
                         "String": "String", "DateTime": "DateTime", "Json": "Object"}

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
TYPE_TOKEN = re.compile(r"\s*([A-Za-z_][A-Za-z0-9_]*|<|>|,|\?)")


class SchemaError(Exception):
    def __init__(self, where, message):
        super().__init__(f"{where[0]}:{where[1]}: error: {message}")


class TypeRef:
    def __init__(self, name, params=(), nullable=False):
        self.name = name
        self.params = list(params)
        self.nullable = nullable

    def is_collection(self):
        return self.name in COLLECTIONS

    def text(self):
        inner = ""
        if self.params:
            inner = "<" + ", ".join(p.text() for p in self.params) + ">"
        return self.name + inner + ("?" if self.nullable else "")

    def without_outer_null(self):
        return TypeRef(self.name, self.params, False)

    def substitute(self, bindings):
        if self.name in bindings and not self.params:
            bound = bindings[self.name]
            return TypeRef(bound.name, bound.params, bound.nullable or self.nullable)
        return TypeRef(self.name, [p.substitute(bindings) for p in self.params], self.nullable)

    def walk(self):
        yield self
        for p in self.params:
            yield from p.walk()


class Field:
    def __init__(self, key, type_ref, where):
        self.key = key
        self.type = type_ref
        self.where = where
        self.required = False
        self.secret = False
        self.print_name = key
        self.cpp_name = key
        # None: not in the record's form; else the rules, each (name, number or None).
        self.form_rules = None
        # Taken in by 'use' from another record or group.
        self.included = False

    def copy(self):
        other = Field(self.key, self.type, self.where)
        other.required = self.required
        other.secret = self.secret
        other.print_name = self.print_name
        other.cpp_name = self.cpp_name
        other.form_rules = self.form_rules
        other.included = self.included
        return other


class Record:
    def __init__(self, name, domain, where):
        self.name = name
        self.domain = domain
        self.where = where
        self.fields = []
        self.body = []  # fields and ("use", name, excepts, where) before expansion
        self.form_name = None


class EnumMember:
    def __init__(self, name, wire, where):
        self.name = name
        self.wire = wire
        self.cpp_name = name
        self.where = where


class Enum:
    def __init__(self, name, domain, where):
        self.name = name
        self.domain = domain
        self.where = where
        self.members = []


class Generic:
    def __init__(self, name, params, domain, where):
        self.name = name
        self.params = params
        self.domain = domain
        self.where = where
        self.body = []


class Schema:
    def __init__(self):
        self.records = {}
        self.enums = {}
        self.groups = {}
        self.generics = {}
        self.instances = []  # (generic name, args, wire name or None, domain, where)
        self.factories = []  # (TypeRef, domain, where)
        self.names = {}  # wire name -> where

    def domains(self):
        found = {r.domain for r in self.records.values()} | {e.domain for e in self.enums.values()}
        found |= {f[1] for f in self.factories}
        return sorted(found)


def parse_type(text, where):
    tokens = []
    pos = 0
    while pos < len(text):
        match = TYPE_TOKEN.match(text, pos)
        if not match:
            raise SchemaError(where, f"cannot read the type '{text}'")
        tokens.append(match.group(1))
        pos = match.end()
    tokens.reverse()

    def take():
        if not tokens:
            raise SchemaError(where, f"the type '{text}' ends too early")
        return tokens.pop()

    def one():
        name = take()
        if not IDENT.match(name):
            raise SchemaError(where, f"expected a type name in '{text}'")
        params = []
        if tokens and tokens[-1] == "<":
            take()
            while True:
                params.append(one())
                sep = take()
                if sep == ">":
                    break
                if sep != ",":
                    raise SchemaError(where, f"expected ',' or '>' in '{text}'")
        nullable = False
        if tokens and tokens[-1] == "?":
            take()
            nullable = True
        return TypeRef(name, params, nullable)

    result = one()
    if tokens:
        raise SchemaError(where, f"unexpected '{tokens[-1]}' in the type '{text}'")
    return result


def parse_field(tokens, where):
    if len(tokens) < 2:
        raise SchemaError(where, "a field needs a key and a type")
    key = tokens[0]
    if not IDENT.match(key):
        raise SchemaError(where, f"'{key}' is not a valid field key")
    field = Field(key, parse_type(tokens[1], where), where)
    for attribute in tokens[2:]:
        name, _, value = attribute.partition("=")
        if name not in ATTRIBUTES:
            raise SchemaError(where, f"unknown attribute '{attribute}'")
        if name in ("required", "secret"):
            if value:
                raise SchemaError(where, f"'{name}' takes no value")
            setattr(field, name, True)
        elif name == "form":
            field.form_rules = parse_form_rules(value, where)
        elif not value or not IDENT.match(value):
            raise SchemaError(where, f"'{name}=' needs an identifier")
        elif name == "print":
            field.print_name = value
        else:
            field.cpp_name = value
    return field


def parse_form_rules(text, where):
    rules = []
    for item in text.split(",") if text else []:
        rule, colon, number = item.partition(":")
        if rule not in FORM_RULES:
            raise SchemaError(where, f"unknown form rule '{rule}'; the rules are "
                                     + ", ".join(sorted(FORM_RULES)))
        takes_number = FORM_RULES[rule][0]
        if takes_number and not (colon and number.isdigit() and int(number) > 0):
            raise SchemaError(where, f"the form rule '{rule}' needs a length: {rule}:<number>")
        if not takes_number and colon:
            raise SchemaError(where, f"the form rule '{rule}' takes no value")
        if any(r[0] == rule for r in rules):
            raise SchemaError(where, f"the form rule '{rule}' is given twice")
        rules.append((rule, int(number) if takes_number else None))
    return rules


def parse_body_line(tokens, where):
    if tokens[0] == "use":
        if len(tokens) == 2:
            return ("use", tokens[1], [], where)
        if len(tokens) == 4 and tokens[2] == "except":
            return ("use", tokens[1], tokens[3].split(","), where)
        raise SchemaError(where, "expected 'use <Name>' or 'use <Name> except <key>,<key>'")
    return parse_field(tokens, where)


def domain_of(path):
    return os.path.basename(os.path.dirname(os.path.abspath(path)))


def check_name(schema, name, where):
    if not IDENT.match(name):
        raise SchemaError(where, f"'{name}' is not a valid name")
    if name in RUNTIME_TYPES or name in SCALARS or name in COLLECTIONS or name in CPP_RESERVED:
        raise SchemaError(where, f"the name '{name}' is taken by the runtime or by C++")
    if name in schema.names:
        first = schema.names[name]
        raise SchemaError(where, f"duplicate name '{name}' (first at {first[0]}:{first[1]})")
    schema.names[name] = where


def read_lines(path):
    """The (where, line, tokens) of each line that is not blank once its comment is cut off."""
    with open(path, encoding="utf-8") as handle:
        lines = handle.read().splitlines()
    for number, raw in enumerate(lines, start=1):
        line = raw.split("#", 1)[0].strip()
        if line:
            yield (path, number), line, line.split()


def parse_file(schema, path):
    domain = domain_of(path)
    block = None  # (kind, object)
    for where, line, tokens in read_lines(path):
        head = tokens[0]
        if block is not None:
            kind, target = block
            if head == "end" and len(tokens) == 1:
                block = None
            elif kind == "enum":
                target.members.append(parse_member(tokens, where))
            else:
                target.body.append(parse_body_line(tokens, where))
            continue
        form_name = None
        if head == "record" and len(tokens) == 3:
            key, _, form_name = tokens[2].partition("=")
            if key != "form" or not form_name:
                raise SchemaError(where, "expected 'record Name' or 'record Name form=FormName'")
            check_name(schema, form_name, where)
            tokens = tokens[:2]
        if head in ("record", "group", "enum") and len(tokens) == 2:
            name = tokens[1]
            if head == "group":
                if not IDENT.match(name):
                    raise SchemaError(where, f"'{name}' is not a valid group name")
                if name in schema.groups:
                    raise SchemaError(where, f"duplicate group '{name}'")
                target = Record(name, domain, where)
                schema.groups[name] = target
            else:
                check_name(schema, name, where)
                target = Record(name, domain, where) if head == "record" else Enum(name, domain,
                                                                                    where)
                (schema.records if head == "record" else schema.enums)[name] = target
                if form_name:
                    target.form_name = form_name
            block = (head, target)
        elif head == "generic" and len(tokens) == 2:
            match = re.match(r"^([A-Za-z_]\w*)<([A-Za-z_]\w*(?:,[A-Za-z_]\w*)*)>$", tokens[1])
            if not match:
                raise SchemaError(where, "expected 'generic Name<T>' or 'generic Name<T,U>'")
            name = match.group(1)
            if name in schema.generics:
                raise SchemaError(where, f"duplicate generic '{name}'")
            target = Generic(name, match.group(2).split(","), domain, where)
            schema.generics[name] = target
            block = ("generic", target)
        elif head == "instance" and len(tokens) in (2, 4):
            if len(tokens) == 4 and tokens[2] != "as":
                raise SchemaError(where, "expected 'instance Name<Type> [as WireName]'")
            ref = parse_type(tokens[1], where)
            schema.instances.append((ref, tokens[3] if len(tokens) == 4 else None, domain, where))
        elif head == "factory" and len(tokens) == 2:
            schema.factories.append((parse_type(tokens[1], where), domain, where))
        else:
            raise SchemaError(where, f"unexpected line '{line}'")
    if block is not None:
        raise SchemaError(block[1].where, f"'{block[1].name}' has no 'end'")


def parse_member(tokens, where):
    if len(tokens) < 3 or tokens[1] != "=":
        raise SchemaError(where, "an enum member is 'Name = integer [cpp=identifier]'")
    name = tokens[0]
    if not IDENT.match(name):
        raise SchemaError(where, f"'{name}' is not a valid member name")
    try:
        wire = int(tokens[2])
    except ValueError:
        raise SchemaError(where, f"'{tokens[2]}' is not an integer") from None
    member = EnumMember(name, wire, where)
    for attribute in tokens[3:]:
        key, _, value = attribute.partition("=")
        if key != "cpp":
            raise SchemaError(where, f"unknown attribute '{attribute}'")
        if not IDENT.match(value):
            raise SchemaError(where, "'cpp=' needs an identifier")
        member.cpp_name = value
    return member


def instance_name(generic, args, where):
    parts = []
    for arg in args:
        if arg.params:
            raise SchemaError(where, "an instance over a collection type needs 'as <WireName>'")
        parts.append(SCALAR_INSTANCE_NAMES.get(arg.name, arg.name))
    return generic.name + "".join(parts)


def expand_body(schema, owner, body, stack):
    fields = []
    for item in body:
        if isinstance(item, Field):
            fields.append(item.copy())
            continue
        _, name, excepts, where = item
        if name in stack:
            raise SchemaError(where, f"'use {name}' includes itself")
        source = schema.groups.get(name) or schema.records.get(name)
        if source is None:
            raise SchemaError(where, f"unknown group or record '{name}'")
        included = expand_body(schema, source, source.body, stack | {name})
        keys = {f.key for f in included}
        for key in excepts:
            if key not in keys:
                raise SchemaError(where, f"'{name}' has no field '{key}' to leave out")
        for f in included:
            f.included = True
        fields.extend(f for f in included if f.key not in excepts)
    return fields


def instantiate(schema):
    for ref, wire, domain, where in schema.instances:
        generic = schema.generics.get(ref.name)
        if generic is None:
            raise SchemaError(where, f"unknown generic '{ref.name}'")
        if len(ref.params) != len(generic.params):
            raise SchemaError(where, f"'{ref.name}' takes {len(generic.params)} type argument(s)")
        name = wire or instance_name(generic, ref.params, where)
        check_name(schema, name, where)
        record = Record(name, domain, where)
        bindings = dict(zip(generic.params, ref.params))
        for item in generic.body:
            if isinstance(item, Field):
                field = item.copy()
                field.type = item.type.substitute(bindings)
                record.body.append(field)
            else:
                record.body.append(item)
        schema.records[name] = record


def check_type(schema, type_ref, where):
    for part in type_ref.walk():
        if part.name in COLLECTIONS:
            if len(part.params) != COLLECTIONS[part.name]:
                raise SchemaError(where, f"'{part.name}' takes {COLLECTIONS[part.name]} type "
                                         f"argument(s) in '{type_ref.text()}'")
            if part.name == "Map" and (part.params[0].name != "String" or part.params[0].nullable):
                raise SchemaError(where, f"map keys are String in '{type_ref.text()}'")
            if part.name == "Set" and part.params[0].name not in ("String", "int"):
                raise SchemaError(where, f"sets hold String or int in '{type_ref.text()}'")
        elif part.params:
            raise SchemaError(where, f"'{part.name}' takes no type arguments")
        elif part.name not in SCALARS and part.name not in schema.records \
                and part.name not in schema.enums:
            raise SchemaError(where, f"unknown type '{part.name}'")


def check_record(schema, record):
    if not record.fields:
        raise SchemaError(record.where, f"record '{record.name}' has no fields")
    keys, cpp_names = {}, {}
    for field in record.fields:
        where = field.where
        check_type(schema, field.type, where)
        if field.key in keys:
            first = keys[field.key]
            raise SchemaError(where, f"duplicate key '{field.key}' in '{record.name}' "
                                     f"(first at {first[0]}:{first[1]})")
        keys[field.key] = where
        if field.cpp_name in CPP_RESERVED or field.cpp_name in GENERATED_MEMBERS:
            raise SchemaError(where, f"the key '{field.cpp_name}' cannot be a C++ member name; "
                                     "give it cpp=<identifier>")
        if field.cpp_name in cpp_names:
            raise SchemaError(where, f"two fields of '{record.name}' have the C++ name "
                                     f"'{field.cpp_name}'")
        cpp_names[field.cpp_name] = where
        if field.required and field.type.name not in ("String", "List"):
            raise SchemaError(where, "'required' applies to String and List fields")
    check_form(schema, record)


def check_form(schema, record):
    """A record's form takes its fields marked 'form', its own and those it takes in by 'use';
    a record without a form may take in marked fields but marks none of its own."""
    marked = [f for f in record.fields if f.form_rules is not None]
    if record.form_name is None:
        for field in marked:
            if not field.included:
                raise SchemaError(field.where, f"'form' on a field of '{record.name}', which "
                                               f"names no form (record {record.name} "
                                               "form=<FormName>)")
        return
    if not marked:
        raise SchemaError(record.where, f"the form '{record.form_name}' has no field; mark "
                                        "the fields it edits with 'form'")
    for field in marked:
        kind = field.type.name
        if kind not in FORM_SCALARS and kind not in schema.enums:
            raise SchemaError(field.where, f"the form field '{field.key}' is {field.type.text()}; "
                                           "a form edits bool, int, double, String and enum "
                                           "fields")
        for rule, _ in field.form_rules:
            if FORM_RULES[rule][1] and kind != "String":
                raise SchemaError(field.where, f"the form rule '{rule}' applies to String "
                                               "fields")


def check_enum(enum):
    if not enum.members:
        raise SchemaError(enum.where, f"enum '{enum.name}' has no members")
    names, wires, cpp_names = {}, {}, set()
    for member in enum.members:
        where = member.where
        if member.name in names:
            raise SchemaError(where, f"duplicate member '{member.name}' in '{enum.name}'")
        names[member.name] = where
        if member.wire in wires:
            raise SchemaError(where, f"the integer {member.wire} is taken by "
                                     f"'{wires[member.wire]}' in '{enum.name}'")
        wires[member.wire] = member.name
        if member.cpp_name in CPP_RESERVED:
            raise SchemaError(where, f"'{member.cpp_name}' is a C++ keyword or a platform "
                                     "macro; give the member cpp=<identifier>")
        if member.cpp_name in cpp_names:
            raise SchemaError(where, f"two members of '{enum.name}' have the C++ name "
                                     f"'{member.cpp_name}'")
        cpp_names.add(member.cpp_name)


def load(paths):
    schema = Schema()
    for path in sorted(paths):
        parse_file(schema, path)
    instantiate(schema)
    for record in schema.records.values():
        record.fields = expand_body(schema, record, record.body, {record.name})
        check_record(schema, record)
    for enum in schema.enums.values():
        check_enum(enum)
    for type_ref, _, where in schema.factories:
        if not type_ref.is_collection():
            raise SchemaError(where, "a factory is for a List, Set or Map type")
        check_type(schema, type_ref, where)
    return schema
