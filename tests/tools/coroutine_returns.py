"""Finds each co_return that hands QCoro's task an lvalue the coroutine does not own. The task's
return_value takes a non-const lvalue by a forwarding reference and moves from it, so a member, a
static, a global, what a reference or a pointer names, what a call gives by reference or what a
lambda captured keeps an emptied value once the coroutine returns it. A local of the coroutine or
one of its by-value parameters is its own: it ends with the coroutine, so moving from it is
harmless (and the language moves from it anyway).

The check reads the code as the compiler does, through libclang: which return_value the
compiler picks says whether the operand is a non-const lvalue, and the declarations it names say
whether the coroutine owns it. Each source is parsed with its flags from the build's
compile_commands.json."""

import functools
import json
import os
import re
import shlex
import sys
from concurrent.futures import ProcessPoolExecutor

# Debian's python3-clang-14 installs here, which a Python of its own (pyenv, a venv) leaves out.
DEBIAN_PACKAGES = "/usr/lib/python3/dist-packages"
# libclang1-14 ships the versioned library only; the bindings look for the unversioned name.
LIBRARY = "libclang-14.so.1"
INSTALL_HINT = "scripts/install-deps installs python3-clang-14 and libclang1-14"


class CheckError(Exception):
    """The check cannot read the code, and says why: it never passes on what it did not read."""


_cindex = None


def cindex():
    """The libclang bindings, loaded once; CheckError when they or the library are missing."""
    global _cindex
    if _cindex is not None:
        return _cindex
    try:
        import clang.cindex as module
    except ImportError:
        if DEBIAN_PACKAGES not in sys.path and os.path.isdir(DEBIAN_PACKAGES):
            sys.path.append(DEBIAN_PACKAGES)
        try:
            import clang.cindex as module
        except ImportError as error:
            raise CheckError(f"libclang's Python bindings are missing ({error}); "
                             f"{INSTALL_HINT}") from None
    if not module.Config.loaded and not module.Config.library_file:
        module.Config.set_library_file(LIBRARY)
    try:
        module.Index.create()
    except Exception as error:  # the bindings raise a bare exception for a missing library
        raise CheckError(f"libclang cannot be loaded ({error}); {INSTALL_HINT}") from None
    _cindex = module
    return module


# The compiler's flags that decide what the code means; the rest (GCC's own, warnings, output)
# are left out, as libclang refuses some of them.
KEPT_WITH_VALUE = {"-I", "-isystem", "-iquote", "-idirafter", "-include", "-D", "-U"}
KEPT_PREFIXES = ("-I", "-D", "-U", "-std=")
KEPT = {"-fPIC", "-fPIE", "-pthread"}


def clang_arguments(arguments):
    """The flags of a compile command (its argument list, compiler first) libclang is given."""
    kept = []
    i = 1
    while i < len(arguments):
        argument = arguments[i]
        if argument in KEPT_WITH_VALUE and i + 1 < len(arguments):
            value = arguments[i + 1]
            if argument == "-include":
                # CMake's precompiled header sits beside GCC's .gch, which clang's driver would
                # take for its own and refuse: the header is included as text instead.
                kept += ["-Xclang", "-include", "-Xclang", value]
            else:
                kept += [argument, value]
            i += 2
            continue
        if argument.startswith(KEPT_PREFIXES) or argument in KEPT:
            kept.append(argument)
        i += 1
    return kept + ["-x", "c++", "-w"]


def entry_arguments(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def load_compile_commands(path):
    """The entries of compile_commands.json; CheckError when it is missing or empty."""
    if not os.path.isfile(path):
        raise CheckError(f"{path} is missing: configure the build first (CMake writes it, "
                         "CMAKE_EXPORT_COMPILE_COMMANDS)")
    with open(path, encoding="utf-8") as f:
        entries = json.load(f)
    if not entries:
        raise CheckError(f"{path} lists no sources")
    return entries


UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def entry_sources(entry):
    """The sources an entry compiles: its file, or those a unity batch includes."""
    path = os.path.join(entry["directory"], entry["file"])
    if os.path.basename(os.path.dirname(path)) == "Unity":
        with open(path, encoding="utf-8") as f:
            return [os.path.normpath(p) for p in UNITY_INCLUDE.findall(f.read())]
    return [os.path.normpath(path)]


CO_RETURN = re.compile(r"\bco_return\b")
# An operand that cannot name an object: nothing, a literal of bool or of a pointer, a number.
PLAIN_OPERAND = re.compile(r"\bco_return\s*(?:(?:true|false|nullptr|\d+)\s*)?;")


def returns_a_value(text):
    """Whether the text has a co_return whose operand is worth the compiler's reading. Only what
    cannot name an object is passed over, so that just the files that need it are parsed."""
    return len(CO_RETURN.findall(text)) > len(PLAIN_OPERAND.findall(text))


def _strip(cursor, kinds):
    """The cursor without the wrappers of the given kinds that have a single child."""
    while cursor.kind in kinds:
        children = list(cursor.get_children())
        if len(children) != 1:
            break
        cursor = children[0]
    return cursor


def _text(cursor):
    """The cursor's code as written, a space only between two words."""
    text = ""
    for token in cursor.get_tokens():
        word = token.spelling
        if text and (text[-1].isalnum() or text[-1] == "_") and (word[0].isalnum()
                                                                  or word[0] == "_"):
            text += " "
        text += word
    return text


class _Reader:
    """What the co_returns of one parsed translation unit hand their task."""

    def __init__(self, module):
        kinds = module.CursorKind
        self.kinds = kinds
        self.types = module.TypeKind
        self.storage = module.StorageClass
        self.wrappers = {kinds.UNEXPOSED_EXPR, kinds.PAREN_EXPR}
        self.casts = {kinds.CSTYLE_CAST_EXPR, kinds.CXX_STATIC_CAST_EXPR,
                      kinds.CXX_CONST_CAST_EXPR, kinds.CXX_REINTERPRET_CAST_EXPR,
                      kinds.CXX_DYNAMIC_CAST_EXPR, kinds.CXX_FUNCTIONAL_CAST_EXPR}
        self.functions = {kinds.FUNCTION_DECL, kinds.CXX_METHOD, kinds.FUNCTION_TEMPLATE,
                          kinds.CONSTRUCTOR, kinds.DESTRUCTOR, kinds.CONVERSION_FUNCTION}

    # A co_return statement: libclang 14 shows it as an unexposed statement whose last child is
    # the promise's return_value or return_void call, and whose first, when there are two, is
    # the operand.
    def co_return(self, statement):
        """(operand or None, the promise's call, the coroutine) of a co_return statement; None
        for any other statement."""
        if statement.kind != self.kinds.UNEXPOSED_STMT:
            return None
        children = list(statement.get_children())
        call = _strip(children[-1], self.wrappers) if children else None
        coroutine = None
        if call is not None and call.kind == self.kinds.CALL_EXPR:
            callee = next(call.get_children(), None)
            if callee is not None and callee.kind == self.kinds.MEMBER_REF_EXPR:
                promise = _strip(next(callee.get_children(), callee), self.wrappers)
                if promise.kind == self.kinds.DECL_REF_EXPR and promise.spelling == "__promise":
                    # The promise is a local of the coroutine: its function is the coroutine's.
                    coroutine = promise.referenced.semantic_parent
        if coroutine is None and not self.is_co_return(statement):
            return None
        operand = children[0] if len(children) == 2 else None
        return operand, call, coroutine

    def is_co_return(self, statement):
        if statement.kind != self.kinds.UNEXPOSED_STMT:
            return False
        first = next(statement.get_tokens(), None)
        return first is not None and first.spelling == "co_return"

    def reference(self, kind_type):
        """(is an lvalue reference, to const) of a type."""
        canonical = kind_type.get_canonical()
        if canonical.kind != self.types.LVALUEREFERENCE:
            return False, False
        return True, canonical.get_pointee().is_const_qualified()

    def handed_lvalue(self, call, operand):
        """Whether the task is handed a non-const lvalue that a move changes: which return_value
        the compiler picked says so; in a template, where it picks none yet, the operand's own
        shape does. A move of a plain value (a number, an enum, a pointer) copies it."""
        if operand.type.is_pod():
            return False
        method = call.referenced if call is not None else None
        if method is not None and method.kind == self.kinds.CXX_METHOD:
            if method.spelling != "return_value":
                return False
            parameters = list(method.type.argument_types())
            if len(parameters) != 1:
                return False
            lvalue, const = self.reference(parameters[0])
            return lvalue and not const
        return self.is_lvalue(operand) and not operand.type.is_const_qualified()

    def is_lvalue(self, cursor):
        """The operand's value category as far as a template's pattern shows it."""
        kinds = self.kinds
        cursor = _strip(cursor, {kinds.PAREN_EXPR})
        if cursor.kind == kinds.UNEXPOSED_EXPR:
            children = list(cursor.get_children())
            return len(children) == 1 and cursor.referenced == children[0].referenced \
                and self.is_lvalue(children[0])
        if cursor.kind == kinds.DECL_REF_EXPR:
            target = cursor.referenced
            return target is not None and target.kind in (kinds.VAR_DECL, kinds.PARM_DECL)
        if cursor.kind == kinds.MEMBER_REF_EXPR:
            return cursor.referenced is not None and cursor.referenced.kind == kinds.FIELD_DECL
        if cursor.kind == kinds.UNARY_OPERATOR:
            first = next(cursor.get_tokens(), None)
            return first is not None and first.spelling == "*"
        if cursor.kind == kinds.CALL_EXPR:
            target = cursor.referenced
            return target is not None and target.kind in self.functions and \
                self.reference(target.result_type)[0]
        if cursor.kind == kinds.CONDITIONAL_OPERATOR:
            sides = list(cursor.get_children())[1:]
            return len(sides) == 2 and all(self.is_lvalue(side) for side in sides)
        return False

    def not_own(self, cursor, coroutine):
        """Why the lvalue is not the coroutine's own, or None when it is: a local or a by-value
        parameter of the coroutine, a member or element of one."""
        kinds = self.kinds
        cursor = _strip(cursor, self.wrappers)
        kind = cursor.kind
        if kind in self.casts:
            inner = [c for c in cursor.get_children() if c.kind != kinds.TYPE_REF]
            return self.not_own(inner[-1], coroutine) if inner else "a cast lvalue"
        if kind == kinds.DECL_REF_EXPR:
            return self.variable(cursor.referenced, coroutine)
        if kind == kinds.MEMBER_REF_EXPR:
            base = next(cursor.get_children(), None)
            name = cursor.spelling
            if base is None:
                return f"the member {name}"
            stripped = _strip(base, self.wrappers)
            if stripped.kind == kinds.CXX_THIS_EXPR or self.is_this(stripped):
                return f"the member {name}"
            if base.type.get_canonical().kind == self.types.POINTER:
                return f"what {self.pointer(base)} points to"
            return self.not_own(base, coroutine)
        if kind == kinds.UNARY_OPERATOR:
            operand = next(cursor.get_children(), None)
            first = next(cursor.get_tokens(), None)
            if operand is not None and first is not None and first.spelling == "*":
                return f"what {_text(operand)} points to"
            return self.not_own(operand, coroutine) if operand is not None else "an lvalue"
        if kind == kinds.ARRAY_SUBSCRIPT_EXPR:
            base = next(cursor.get_children(), None)
            if base is None or base.type.get_canonical().kind == self.types.POINTER:
                return "an element of what a pointer points to"
            why = self.not_own(base, coroutine)
            return f"an element of {why}" if why else None
        if kind == kinds.CONDITIONAL_OPERATOR:
            sides = list(cursor.get_children())[1:]
            for side in sides:
                why = self.not_own(side, coroutine)
                if why:
                    return f"a side of the ?:, {why}"
            return None
        if kind == kinds.CALL_EXPR:
            return self.called(cursor, coroutine)
        return "an lvalue it does not own"

    def pointer(self, cursor):
        """The code of the pointer a member is reached through: a class's operator-> is shown
        as the object it is called on."""
        call = _strip(cursor, self.wrappers)
        if call.kind == self.kinds.CALL_EXPR and call.spelling == "operator->":
            object = next(call.get_children(), None)
            if object is not None:
                return _text(object)
        return _text(cursor)

    def is_this(self, cursor):
        """Whether the cursor is *this."""
        if cursor.kind != self.kinds.UNARY_OPERATOR:
            return False
        operand = _strip(next(cursor.get_children(), cursor), self.wrappers)
        return operand.kind == self.kinds.CXX_THIS_EXPR

    def variable(self, declaration, coroutine):
        kinds = self.kinds
        if declaration is None:
            return "an lvalue it does not own"
        name = declaration.spelling
        if declaration.kind not in (kinds.VAR_DECL, kinds.PARM_DECL):
            # A structured binding names a part of the object its declaration holds: a copy of
            # the coroutine's own when that is declared by value, else out of sight.
            holder = self.decomposition(declaration)
            if holder is None or self.reference(holder.type)[0] or \
                    holder.type.get_canonical().kind == self.types.RVALUEREFERENCE:
                return f"{name}, which may name what the coroutine does not own"
            declaration = holder
        if self.reference(declaration.type)[0] or \
                declaration.type.get_canonical().kind == self.types.RVALUEREFERENCE:
            return f"what the reference {name} names"
        parent = declaration.semantic_parent
        in_function = parent is not None and parent.kind in self.functions
        if declaration.storage_class == self.storage.STATIC or not in_function:
            if parent is not None and parent.kind in (kinds.CLASS_DECL, kinds.STRUCT_DECL,
                                                      kinds.CLASS_TEMPLATE, kinds.UNION_DECL):
                return f"the static member {name}"
            if in_function or declaration.storage_class == self.storage.STATIC:
                return f"the static {name}"
            return f"the global {name}"
        if coroutine is not None and parent != coroutine:
            return f"{name}, which the lambda captured"
        # An init-capture is the lambda's member, declared before its call operator's own code.
        if coroutine is not None and declaration.kind == kinds.VAR_DECL and \
                declaration.location.offset < coroutine.extent.start.offset:
            return f"{name}, which the lambda captured"
        return None

    def decomposition(self, binding):
        """The structured binding declaration that declares a binding, looked for in the
        function the binding belongs to; None elsewhere."""
        function = binding.semantic_parent
        if function is None or function.kind not in self.functions:
            return None
        for cursor in function.walk_preorder():
            if cursor.kind == self.kinds.UNEXPOSED_DECL and cursor != binding and \
                    any(child == binding for child in cursor.get_children()):
                return cursor
        return None

    def called(self, call, coroutine):
        """Why what a call gives by reference is not the coroutine's own: a member function that
        leaves its object's constness alone gives a part of its object (a list's first(), an
        optional's value()), owned as its object is; a const one that still gives a non-const
        reference (an iterator's value(), a pointer's operator*) gives what the object points
        to, and so does a free function."""
        kinds = self.kinds
        target = call.referenced
        name = target.spelling if target is not None else "the call"
        if target is None or target.kind != kinds.CXX_METHOD or target.is_const_method() \
                or target.is_static_method():
            return f"what {name}() gives by reference"
        children = list(call.get_children())
        if not children:
            return f"what {name}() gives by reference"
        first = children[0]
        if first.kind == kinds.MEMBER_REF_EXPR and first.referenced == target:
            # object.name(...): the object is the member reference's base, *this when none.
            base = next(first.get_children(), None)
            if base is None:
                return f"what {name}() gives by reference"
            if base.type.get_canonical().kind == self.types.POINTER:
                return f"what {name}() of what {self.pointer(base)} points to gives by reference"
            why = self.not_own(base, coroutine)
        else:
            # An operator of the object (its operator[]): the object comes first.
            why = self.not_own(first, coroutine)
        return f"what {name}() of {why} gives by reference" if why else None


def read_returns(tu, module, wanted=None):
    """(path, line, why) of each co_return in the files of the translation unit that are wanted
    (a predicate on the path; every file when None) that hands its task a non-const lvalue its
    coroutine does not own."""
    reader = _Reader(module)
    kinds = module.CursorKind
    found = []
    seen = set()

    def visit(cursor):
        for child in cursor.get_children():
            location = child.location
            if location.file is None:
                continue
            path = os.path.normpath(location.file.name)
            if cursor.kind == kinds.TRANSLATION_UNIT:
                if wanted is not None and not wanted(path):
                    continue
                seen.add(path)
            statement = reader.co_return(child)
            if statement is not None:
                operand, call, coroutine = statement
                if operand is not None and reader.handed_lvalue(call, operand):
                    why = reader.not_own(operand, coroutine)
                    if why:
                        found.append((path, location.line, f"co_return moves from {why}"))
            visit(child)

    visit(tu.cursor)
    return found, seen


def parse(module, path, arguments, directory, unsaved=None):
    """The translation unit; CheckError with the compiler's errors when it cannot be read."""
    index = module.Index.create()
    previous = os.getcwd()
    os.chdir(directory)
    try:
        tu = index.parse(path, arguments, unsaved_files=unsaved, options=0)
    except module.TranslationUnitLoadError as error:
        raise CheckError(f"libclang could not parse {path}: {error}") from None
    finally:
        os.chdir(previous)
    errors = [d for d in tu.diagnostics if d.severity >= module.Diagnostic.Error]
    if errors:
        shown = "\n".join(str(d) for d in errors[:5])
        raise CheckError(f"libclang read {path} with errors:\n{shown}")
    return tu


def _read_batch(job):
    """(findings, files seen, error) of one batch of sources with the same flags, parsed as one
    translation unit; a batch that does not parse whole is parsed a source at a time."""
    directory, arguments, sources, root = job
    module = cindex()

    def wanted(path):
        return path.startswith(root + os.sep) and not path.startswith(
            os.path.join(root, "build") + os.sep)

    def read(paths):
        if len(paths) == 1:
            tu = parse(module, paths[0], arguments, directory)
        else:
            name = os.path.join(directory, f"co_return_batch_{abs(hash(tuple(paths)))}.cpp")
            text = "".join(f'#include "{p}"\n' for p in paths)
            tu = parse(module, name, arguments, directory, unsaved=[(name, text)])
        return read_returns(tu, module, wanted)

    try:
        return read(sources) + (None,)
    except CheckError as error:
        if len(sources) == 1:
            return [], set(), str(error)
    found, seen = [], set()
    for source in sources:
        try:
            more, saw = read([source])
        except CheckError as error:
            return found, seen, str(error)
        found += more
        seen |= saw
    return found, seen, None


def source_returns(compile_commands, root, samples=None, workers=None):
    """(path, line, why) of each co_return of the sources under root that would empty what it
    names, read with the build's flags; CheckError when a source cannot be read, or when a
    source or header that returns a value is neither listed by the build nor included by a
    listed source. The folder of samples, which their own test reads, is left out."""
    cindex()
    root = os.path.normpath(root)
    entries = load_compile_commands(compile_commands)
    texts = {}

    def needs(path):
        if path not in texts:
            try:
                with open(path, encoding="utf-8") as f:
                    texts[path] = returns_a_value(f.read())
            except OSError:
                texts[path] = False
        return texts[path]

    inside = root + os.sep
    build = os.path.join(root, "build") + os.sep
    flags = {}
    for entry in entries:
        key = (entry["directory"], tuple(clang_arguments(entry_arguments(entry))))
        for source in entry_sources(entry):
            if source.startswith(inside) and not source.startswith(build):
                flags.setdefault(source, key)
    wanted = [s for s in flags if needs(s)]
    skipped = os.path.normpath(samples) + os.sep if samples else None
    unlisted = sorted(p for p in _files(root, ".cpp") if p not in flags and needs(p)
                      and not (skipped and p.startswith(skipped)))
    if unlisted:
        raise CheckError(f"{compile_commands} does not list these sources, so their co_returns "
                         "would go unread: "
                         + ", ".join(os.path.relpath(p, root) for p in unlisted))
    # A header is read through a source that includes it: one that is read anyway, or else the
    # first listed one that includes it by name.
    for header in sorted(p for p in _files(root, ".h") if needs(p)):
        includers = [s for s in flags if header in _included(s, root)]
        if includers and not any(s in wanted for s in includers):
            wanted.append(includers[0])
    batches = {}
    for source in wanted:
        batches.setdefault(flags[source], []).append(source)
    # The largest batches first, so that the last to end is a short one.
    jobs = sorted(((directory, list(arguments), sources, root)
                   for (directory, arguments), sources in batches.items()),
                  key=lambda job: -len(job[2]))
    if not jobs:
        raise CheckError(f"{compile_commands} lists no source under {root} that returns a value")
    workers = workers or min(len(jobs), os.cpu_count() or 1)
    found = []
    seen = set()
    with ProcessPoolExecutor(max_workers=workers) as pool:
        for more, saw, error in pool.map(_read_batch, jobs):
            if error:
                raise CheckError(error)
            found += more
            seen |= saw
    headers = sorted(p for p in _files(root, ".h") if needs(p) and p not in seen
                     and not (skipped and p.startswith(skipped)))
    if headers:
        raise CheckError("no source the build lists includes these headers, so their co_returns "
                         "went unread: " + ", ".join(os.path.relpath(p, root) for p in headers))
    return sorted(set(found))


INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


@functools.lru_cache(maxsize=None)
def _included(source, root):
    """The paths of the files the source includes by a quoted name."""
    try:
        with open(source, encoding="utf-8") as f:
            names = INCLUDE.findall(f.read())
    except OSError:
        return set()
    folder = os.path.dirname(source)
    return {os.path.normpath(os.path.join(base, name)) for name in names
            for base in (folder, root)}


def _files(root, suffix):
    for base, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in ("build", ".git")]
        for name in files:
            if name.endswith(suffix):
                yield os.path.join(base, name)


def text_returns(text, arguments, name="returns.cpp"):
    """(line, why) of each such co_return of a source given as text, parsed with these flags."""
    module = cindex()
    folder = os.getcwd()
    path = os.path.join(folder, name)
    tu = parse(module, path, list(arguments) + ["-x", "c++", "-w"], folder,
               unsaved=[(path, text)])
    found, _ = read_returns(tu, module, lambda p: p == path)
    return [(line, why) for _, line, why in found]
