"""Every page and kit element takes its colours and its spacings, radii and text sizes from
the one theme, shell/qml/AppTheme.qml; no other QML file holds a colour value or a bare size
number of those kinds. Features name their icons from the kit's table (ui_kit/Icons.h), never
by a code point of the icon font or by the font's family, and their sizes by role, never as
AppTheme.s(<number>)."""

import os
import re
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
THEME = "shell/qml/AppTheme.qml"
SKIPPED_DIRS = {"build", ".git", "node_modules"}

# "#RGB", "#RGBA", "#RRGGBB", "#AARRGGBB" inside a string, also in rich text (\"#...\").
HEX_COLOUR = re.compile(r"""["']#(?:[0-9A-Fa-f]{8}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{3,4})\\?["']""")
# A colour built from numbers: Qt.rgba(0.2, ...), Qt.hsla(...), Qt.hsva(...).
NUMERIC_COLOUR = re.compile(r"\bQt\.(?:rgba|hsla|hsva|hsl|hsv)\(\s*[0-9.]")
# A named colour on a colour property; "transparent" is no colour of the theme.
NAMED_COLOUR = re.compile(r"\b[A-Za-z.]*(?:color|Color)\s*:\s*\"(?!transparent\")[a-z]+\"")
# The size properties the theme names: spacing, margins, padding, radius and text size, set
# to a bare number. 0 stays (no gap); widths, heights and hairlines are element geometry.
BARE_SIZE = re.compile(
    r"(?<![\w.])((?:anchors\.|Layout\.|font\.)?"
    r"(?:spacing|rowSpacing|columnSpacing|margins|[a-z]*[mM]argin|padding|[a-z]*[pP]adding"
    r"|radius|pixelSize|pointSize))\s*:\s*(\d+(?:\.\d+)?)\s*(?:$|[;}])",
    re.M,
)
# A private-use code point of the icon font, as a number or an escape, or the font's family.
ICON_CODE = re.compile(r"\b0[xX][EeFf][0-9A-Fa-f]{3}\b|\\u[EeFf][0-9A-Fa-f]{3}|\"Material Icons\"")
ICONS = "ui_kit/Icons.h"
# A bare number of scaled units; pages name their sizes by role from the theme.
UNIT_SIZE = re.compile(r"\bAppTheme\.s\(\s*-?[0-9.]+\s*\)")


def without_comments(text):
    """The text with // and /* */ comments blanked, strings left as they are."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def findings(rel, text):
    found = []
    for number, line in enumerate(without_comments(text).split("\n"), 1):
        for pattern, what in ((HEX_COLOUR, "a hex colour"), (NUMERIC_COLOUR, "a colour of numbers"),
                              (NAMED_COLOUR, "a named colour")):
            for m in pattern.finditer(line):
                found.append(f"{rel}:{number}: {what} {m.group(0)}; name it in {THEME}")
        if rel.startswith("features/"):
            for m in ICON_CODE.finditer(line):
                found.append(f"{rel}:{number}: icon {m.group(0)}; name it from {ICONS}")
            for m in UNIT_SIZE.finditer(line):
                found.append(f"{rel}:{number}: size {m.group(0)}; name it by its role in {THEME}")
        for m in BARE_SIZE.finditer(line):
            if float(m.group(2)) != 0:
                found.append(f"{rel}:{number}: {m.group(1)} of {m.group(2)} pixels; use a size of {THEME}")
    return found


def icon_findings(rel, text):
    """The icon code points of a C++ file of a feature."""
    return [f"{rel}:{number}: icon {m.group(0)}; name it from {ICONS}"
            for number, line in enumerate(text.split("\n"), 1)
            for m in ICON_CODE.finditer(line)]


def violations(root):
    found = []
    for dirpath, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED_DIRS and not d.startswith("build"))
        for name in sorted(files):
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            if name.endswith((".cpp", ".h")) and rel.startswith("features/"):
                with open(path, encoding="utf-8") as f:
                    found.extend(icon_findings(rel, f.read()))
                continue
            if not name.endswith(".qml") or rel == THEME:
                continue
            with open(path, encoding="utf-8") as f:
                found.extend(findings(rel, f.read()))
    return found


class ThemeTest(unittest.TestCase):
    def test_no_qml_file_but_the_theme_holds_colours_or_bare_sizes(self):
        self.assertEqual(violations(ROOT), [])

    def test_literals_are_found_and_named_values_pass(self):
        cases = [
            ('color: "#383644"', True),
            ("color: '#FFF'", True),
            ('border.color: cond ? "#1A070414" : AppTheme.border', True),
            ('text: "Brantel <font color=\\"#37B08B\\">One</font>"', True),
            ("color: Qt.rgba(0x38 / 255, 0.2, 0.3, 0.8)", True),
            ('labelColor: "white"', True),
            ("spacing: 12", True),
            ("anchors.leftMargin: 16", True),
            ("Layout.topMargin: 8", True),
            ("font.pixelSize: 14", True),
            ("radius: 4; color: AppTheme.surface", True),
            ("padding: 24", True),
            ('color: "transparent"', False),
            ("color: AppTheme.withAlpha(AppTheme.ink, 0.8)", False),
            ("spacing: 0", False),
            ("spacing: AppTheme.spaceM", False),
            ("font.pixelSize: AppTheme.fontBody", False),
            ("radius: height / 2", False),
            ("height: 1", False),
            ("width: 100", False),
            ('text: "#1 of the list"', False),
            ('source: "qrc:/images/x.png#abc"', False),
            ("property int margin: AppTheme.s(3)", False),
            ("// color: \"#FFFFFF\" in a comment", False),
            ("/* spacing: 12 */ spacing: AppTheme.spaceM", False),
        ]
        for line, flagged in cases:
            with self.subTest(line=line):
                self.assertEqual(bool(findings("x.qml", line + "\n")), flagged, findings("x.qml", line))

    def test_icon_code_points_are_refused_in_features_only(self):
        cases = [
            ("features/a/qml/A.qml", "glyph: 0xE872", True),
            ("features/a/qml/A.qml", "text: String.fromCodePoint(0xe5cc)", True),
            ("features/a/qml/A.qml", 'text: "\\uE5CC"', True),
            ("features/a/qml/A.qml", 'font.family: "Material Icons"', True),
            ("features/a/qml/A.qml", 'glyph: Icons.glyph("delete")', False),
            ("features/a/qml/A.qml", "width: 0xE0", False),
            ("features/a/qml/A.qml", "// was 0xE872", False),
            ("ui_kit/qml/A.qml", "glyph: 0xE872", False),
        ]
        for rel, line, flagged in cases:
            with self.subTest(rel=rel, line=line):
                self.assertEqual(bool(findings(rel, line + "\n")), flagged, findings(rel, line))
        self.assertTrue(icon_findings("features/a/A.cpp", "constexpr int g = 0xE872;"))

    def test_sizes_of_bare_units_are_refused_in_features_only(self):
        cases = [
            ("features/a/qml/A.qml", "height: AppTheme.s(48)", True),
            ("features/a/qml/A.qml", "width: parent.width - AppTheme.s( 12.5 )", True),
            ("features/a/qml/A.qml", "height: AppTheme.controlHeight", False),
            ("features/a/qml/A.qml", "height: AppTheme.s(rows * 8)", False),
            ("features/a/qml/A.qml", "// was AppTheme.s(48)", False),
            ("ui_kit/qml/A.qml", "height: AppTheme.s(48)", False),
        ]
        for rel, line, flagged in cases:
            with self.subTest(rel=rel, line=line):
                self.assertEqual(bool(findings(rel, line + "\n")), flagged, findings(rel, line))
        self.assertFalse(icon_findings("features/a/A.cpp", 'constexpr int g = icons::glyph("delete");'))

    def test_no_theme_name_reads_as_a_signal_handler(self):
        # QML takes "onPrimary: ..." for a handler of a signal "primary": the singleton fails.
        with open(os.path.join(ROOT, THEME), encoding="utf-8") as f:
            names = re.findall(r"\bproperty\s+\w+\s+(\w+)", f.read())
        self.assertTrue(names)
        self.assertEqual([n for n in names if re.match(r"on[A-Z]", n)], [])

    def test_the_theme_file_itself_is_left_alone(self):
        import tempfile

        with tempfile.TemporaryDirectory() as root:
            for rel, body in ((THEME, 'color: "#FFFFFF"\n'), ("ui_kit/qml/A.qml", "spacing: 8\n")):
                full = os.path.join(root, rel)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(body)
            found = violations(root)
            self.assertEqual(len(found), 1, found)
            self.assertTrue(found[0].startswith("ui_kit/qml/A.qml:1:"), found)


if __name__ == "__main__":
    unittest.main()
