"""Finds each co_await whose full expression holds an operator that evaluates only some of its
operands: &&, ||, and, or, ?:. GCC 12 gets such an expression wrong when an operand that may go
unevaluated makes a class value (the programs in coroutine_shapes/ show each way): it destroys a
temporary of the branch not taken, makes one that should not be made, or stops with an internal
error. Which operand makes a class value needs the types, which a scan does not have, so every
such expression is refused, whatever its operands are; it is written as plain statements
instead (the awaited value in a variable of its own, the choice under an if)."""

import re

KEYWORDS = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
    "case", "catch", "char", "class", "co_await", "co_return", "co_yield", "compl", "concept",
    "const", "const_cast", "consteval", "constexpr", "constinit", "continue", "decltype",
    "default", "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export",
    "extern", "false", "final", "float", "for", "friend", "goto", "if", "inline", "int", "long",
    "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or",
    "or_eq", "override", "private", "protected", "public", "register", "reinterpret_cast",
    "requires", "return", "short", "signed", "sizeof", "static", "static_assert", "static_cast",
    "struct", "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef",
    "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "while",
    "xor", "xor_eq",
}
PARTIAL = {"&&", "||", "and", "or", "?"}
HEADS = {"if", "while", "for", "switch", "catch"}
# The token before a brace that opens a block (a body), not a braced initializer.
BLOCK_AFTER = {None, ";", "{", "}", ")", "]", ":", "else", "do", "try", "mutable", "noexcept",
               "const", "override", "final", "volatile", "namespace", "extern"}
PUNCTUATORS = sorted(
    ["<<=", ">>=", "...", "->*", "<=>", "::", "->", "&&", "||", "++", "--", "<<", ">>", "<=",
     ">=", "==", "!=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", ".*", "##"],
    key=len, reverse=True)
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
NUMBER = re.compile(r"\.?\d(?:'?[\w.]|[eEpP][+-])*")
STRING_PREFIX = re.compile(r"(?:u8|u|U|L)?R?\"")
CHAR_PREFIX = re.compile(r"(?:u8|u|U|L)?'")
# A function-like macro whose expansion the scan cannot see, unless it is defined in the sources.
MACRO_NAME = re.compile(r"[A-Z][A-Z0-9_]*")


class Token:
    __slots__ = ("text", "line")

    def __init__(self, text, line):
        self.text = text
        self.line = line

    def __repr__(self):
        return f"{self.text}@{self.line}"


def _skip_quoted(text, i, quote):
    """The index after the literal whose opening quote is at i (escapes followed)."""
    j = i + 1
    while j < len(text) and text[j] != quote:
        if text[j] == "\\":
            j += 1
        elif text[j] == "\n":
            break
        j += 1
    return j + 1


def tokenize(text):
    """The tokens of the text, comments and the insides of literals left out, and the macros
    that its #define lines make: {name: (parameters or None, tokens)}."""
    tokens = []
    macros = {}
    i = 0
    line = 1
    line_start = True
    n = len(text)
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            line_start = True
            i += 1
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if c == "\\" and i + 1 < n and text[i + 1] == "\n":
            i += 2
            line += 1
            continue
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
            continue
        if c == "#" and line_start:
            # A directive runs to the end of its line, continuations included.
            j = i
            while True:
                end = text.find("\n", j)
                if end < 0:
                    end = n
                    break
                if text[end - 1] == "\\" or text[end - 2:end] == "\\\r":
                    j = end + 1
                    continue
                break
            directive = text[i + 1:end]
            first_line = line
            line += text.count("\n", i, end)
            _read_define(directive, first_line, macros)
            i = end
            continue
        line_start = False
        string = STRING_PREFIX.match(text, i)
        if string:
            start = string.end() - 1
            if string.group(0).endswith('R"'):
                delimiter_end = text.find("(", start)
                delimiter = text[start + 1:delimiter_end]
                close = text.find(")" + delimiter + '"', delimiter_end)
                end = n if close < 0 else close + len(delimiter) + 2
            else:
                end = _skip_quoted(text, start, '"')
            tokens.append(Token('""', line))
            line += text.count("\n", i, end)
            i = end
            continue
        char = CHAR_PREFIX.match(text, i)
        if char:
            end = _skip_quoted(text, char.end() - 1, "'")
            tokens.append(Token("''", line))
            i = end
            continue
        word = IDENTIFIER.match(text, i)
        if word:
            tokens.append(Token(word.group(0), line))
            i = word.end()
            continue
        number = NUMBER.match(text, i)
        if number:
            tokens.append(Token("0", line))
            i = number.end()
            continue
        for punctuator in PUNCTUATORS:
            if text.startswith(punctuator, i):
                tokens.append(Token(punctuator, line))
                i += len(punctuator)
                break
        else:
            tokens.append(Token(c, line))
            i += 1
    return tokens, macros


def _read_define(directive, line, macros):
    body = directive.replace("\\\r\n", " ").replace("\\\n", " ")
    match = re.match(r"\s*define\s+([A-Za-z_]\w*)(\()?", body)
    if not match:
        return
    name = match.group(1)
    rest = body[match.end():]
    parameters = None
    if match.group(2):
        close = rest.find(")")
        parameters = [p.strip() for p in rest[:close].split(",") if p.strip()]
        rest = rest[close + 1:]
    expansion, _ = tokenize(rest)
    for token in expansion:
        token.line = line
    macros[name] = (parameters, expansion)


def expand(tokens, macros, depth=0):
    """The tokens with the uses of the macros defined in the sources replaced by what they
    expand to, at the line of the use."""
    if depth > 8 or not macros:
        return tokens
    out = []
    i = 0
    changed = False
    while i < len(tokens):
        token = tokens[i]
        definition = macros.get(token.text)
        if definition is None:
            out.append(token)
            i += 1
            continue
        parameters, body = definition
        arguments = []
        if parameters is not None:
            if i + 1 >= len(tokens) or tokens[i + 1].text != "(":
                out.append(token)
                i += 1
                continue
            close = match_forward(tokens, i + 1)
            argument = []
            level = 0
            for inner in tokens[i + 2:close]:
                if inner.text in "([{":
                    level += 1
                elif inner.text in ")]}":
                    level -= 1
                if inner.text == "," and level == 0:
                    arguments.append(argument)
                    argument = []
                else:
                    argument.append(inner)
            arguments.append(argument)
            i = close + 1
        else:
            i += 1
        named = dict(zip(parameters or [], arguments))
        for piece in body:
            if piece.text in named:
                out.extend(named[piece.text])
            else:
                out.append(Token(piece.text, token.line))
        changed = True
    return expand(out, macros, depth + 1) if changed else out


def match_forward(tokens, i):
    """The index of the bracket that closes the one at i; the last index if none does."""
    pairs = {"(": ")", "[": "]", "{": "}"}
    stack = []
    for j in range(i, len(tokens)):
        text = tokens[j].text
        if text in pairs:
            stack.append(pairs[text])
        elif text in (")", "]", "}"):
            if stack and stack[-1] == text:
                stack.pop()
            if not stack:
                return j
    return len(tokens) - 1


class Shapes:
    """The tokens of one source with what the scan asks of them."""

    def __init__(self, tokens):
        self.tokens = tokens
        self.closing = {}
        self.opening = {}
        stack = []
        for i, token in enumerate(tokens):
            if token.text in ("(", "[", "{"):
                stack.append(i)
            elif token.text in (")", "]", "}") and stack:
                start = stack.pop()
                self.closing[start] = i
                self.opening[i] = start
        self._blocks = {}

    def text(self, i):
        return self.tokens[i].text if 0 <= i < len(self.tokens) else None

    def is_block(self, brace):
        """Whether the brace at this index opens a body rather than a braced initializer."""
        if brace in self._blocks:
            return self._blocks[brace]
        before = self.text(brace - 1)
        if before == "{":
            block = self.is_block(brace - 1)
        elif before in BLOCK_AFTER or (before and before.startswith('"')):
            block = True
        elif before == ">" or (before and IDENTIFIER.fullmatch(before)
                               and before not in KEYWORDS):
            # A type or a name: a body after a trailing return type or a class head; an
            # initializer otherwise.
            block = False
            j = brace - 1
            while j >= 0:
                text = self.tokens[j].text
                if text in (")", "]", "}") and j in self.opening:
                    j = self.opening[j] - 1
                    continue
                if text in (";", "{", "}", "(", ",", "=", "[", "return", "co_return"):
                    break
                if text in ("->", "class", "struct", "union", "enum", "namespace"):
                    block = True
                    break
                j -= 1
        else:
            block = False
        self._blocks[brace] = block
        return block

    def is_head(self, paren):
        """Whether the parenthesis at this index opens the head of if, while, for, switch."""
        before = self.text(paren - 1)
        return before in HEADS or (before == "constexpr" and self.text(paren - 2) == "if")

    def full_expression(self, at):
        """The range of tokens of the full expression around the token at this index."""
        begin = at
        while begin > 0:
            j = begin - 1
            text = self.tokens[j].text
            if text in (";", "else", "do"):
                break
            if text in (")", "]", "}") and j in self.opening:
                start = self.opening[j]
                if text == "}" and self.is_block(start):
                    break
                if text == ")" and self.is_head(start):
                    break
                begin = start
                continue
            if text == "{" and self.is_block(j):
                break
            if text == "(" and self.is_head(j):
                break
            begin = j
        end = at
        while end + 1 < len(self.tokens):
            j = end + 1
            text = self.tokens[j].text
            if text == ";":
                break
            if text in ("(", "[", "{") and j in self.closing:
                if text == "{" and self.is_block(j):
                    break
                end = self.closing[j]
                continue
            if text == "}":
                if j in self.opening and not self.is_block(self.opening[j]):
                    end = j
                    continue
                break
            if text == ")":
                if j in self.opening and self.is_head(self.opening[j]):
                    break
                end = j
                continue
            end = j
        return begin, end + 1

    def partial_operators(self, begin, end):
        """The operators of the range that may leave an operand unevaluated; the lambdas in it
        are functions of their own and left out."""
        found = []
        i = begin
        while i < end:
            text = self.tokens[i].text
            if text == "{" and self.is_block(i) and i in self.closing:
                i = self.closing[i] + 1
                continue
            if text == "(" and self.text(i - 1) == "]" and i in self.closing:
                # A lambda's parameters, which declare rather than evaluate.
                i = self.closing[i] + 1
                continue
            if text in PARTIAL and not (text == "&&" and self.declares_reference(i)):
                found.append(i)
            i += 1
        return found

    def declares_reference(self, i):
        """Whether the && at i declares a forwarding or rvalue reference (auto &&row)."""
        before = self.text(i - 1)
        return before in ("auto", "const", "volatile") or (
            before == ">" and IDENTIFIER.fullmatch(self.text(i + 1) or "")
            and self.text(i + 2) in ("=", ":", ",", ")"))

    def unseen_macro(self, at):
        """The function-like macro, defined outside the sources, whose arguments hold the token:
        what it expands to is beyond the scan."""
        depth = 0
        for j in range(at - 1, -1, -1):
            text = self.tokens[j].text
            if text in (")", "]", "}"):
                depth += 1
            elif text in ("(", "[", "{"):
                if depth == 0:
                    if text == "(" and MACRO_NAME.fullmatch(self.text(j - 1) or ""):
                        return self.text(j - 1)
                    if text == "{" and self.is_block(j):
                        return None
                else:
                    depth -= 1
            elif text == ";" and depth == 0:
                return None
        return None


def refused_awaits(text, macros=None):
    """(line, why) of each co_await that stands in a full expression with an operator that
    evaluates only some of its operands, or in the arguments of a macro the scan cannot see."""
    tokens, own = tokenize(text)
    known = dict(macros or {})
    known.update(own)
    tokens = expand(tokens, known)
    shapes = Shapes(tokens)
    refused = []
    seen = set()
    for i, token in enumerate(tokens):
        if token.text != "co_await":
            continue
        macro = shapes.unseen_macro(i)
        if macro:
            refused.append((token.line, f"in the arguments of the macro {macro}"))
            continue
        begin, end = shapes.full_expression(i)
        if (begin, end) in seen:
            continue
        operators = shapes.partial_operators(begin, end)
        if operators:
            seen.add((begin, end))
            names = ", ".join(sorted({tokens[o].text for o in operators}))
            refused.append((token.line, f"beside {names}"))
    return refused


DEFINE = re.compile(r"^[ \t]*#[ \t]*(define\b(?:[^\n]*\\\n)*[^\n]*)", re.M)


def defined_macros(text):
    """The macros the #define lines of the text make (comments in them are read as code)."""
    macros = {}
    for match in DEFINE.finditer(text):
        _read_define(match.group(1), text.count("\n", 0, match.start()) + 1, macros)
    return macros
