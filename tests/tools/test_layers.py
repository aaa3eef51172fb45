"""The layers of the source tree use only the layers below them, no two features lean on each
other, whether through a C++ include or a QML import, and a feature uses another only through
the headers and QML modules of that feature's own domain listed in FEATURE_USES. A feature's QML
file names are written only in its registration files (*Feature.cpp). The areas of a feature in
SHARED_AREAS use no other area of it but the shared ones."""

import os
import re
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Lowest first; a layer may use its own and the ones before it.
LAYERS = ["api", "platform", "net", "shell", "ui_kit", "features", "app"]
QML_MODULES = {"Brantel.Shell": "shell", "Brantel.Kit": "ui_kit", "Brantel.App": "app"}

# What a feature may use of another: the other's headers (its domain) and QML modules. Generic
# helpers live in shell/ or ui_kit/, not here; a new entry is a new domain dependency.
FEATURE_USES = {
    "acts": {
        "company": {"AddressContactEditor.h", "AppSettingsStore.h", "CompanyStore.h",
                    "PublicLinks.h", "Brantel.Company"},
        "definitions": {"DefinitionStore.h"},
        "home": {"HomeEntries.h"},
    },
    "company": {
        "definitions": {"DefinitionStore.h"},
        "session": {"AuthStore.h", "UserStore.h"},
    },
    "despatch": {
        "acts": {"ActAddressViewModel.h", "ActStore.h", "QuickActViewModel.h"},
        "company": {"AppSettingsStore.h", "CompanyStore.h"},
        "definitions": {"DefinitionStore.h"},
        "home": {"HomeEntries.h"},
        "invoices": {"InvoiceStore.h"},
        "stock": {
            "QuickStockPriceViewModel.h",
            "QuickStockViewModel.h",
            "StockMatchCore.h",
            "StockMatchPicker.h",
            "StockStore.h",
        },
    },
    "finance": {
        "acts": {"ActBalances.h", "ActQueryStore.h", "ActStore.h", "QuickActViewModel.h",
                 "Brantel.Acts"},
        "company": {"AppSettingsPageModel.h", "AppSettingsStore.h", "CompanyStore.h",
                    "PublicLinks.h", "SettingsViewModel.h"},
        "definitions": {"DefinitionStore.h"},
        "despatch": {"DespatchPageRows.h", "Brantel.Despatch"},
        "stock": {"StockMatchCore.h", "StockMatchPicker.h"},
        "invoices": {"incoming/IncomingInvoiceViewModel.h", "InvoiceActionSheets.h",
                     "InvoiceLabels.h", "InvoicePaymentInfo.h", "InvoiceSeams.h",
                     "InvoiceStore.h", "outgoing/OutgoingInvoiceViewModel.h",
                     "outgoing/QuickBankViewModel.h", "Brantel.Invoices"},
    },
    "marketplace": {
        "company": {"CompanyStore.h", "PublicLinks.h", "SettingsViewModel.h"},
        "definitions": {"DefinitionStore.h"},
        "home": {"HomeEntries.h", "HomeViewModel.h"},
        "invoices": {"InvoiceStore.h"},
    },
    "home": {
        "company": {"AppSettingsStore.h", "CompanyStore.h", "EInvoiceQuizViewModel.h",
                    "Brantel.Company"},
        "session": {"AuthStore.h", "QuickResendMailViewModel.h", "UserStore.h",
                    "Brantel.Session"},
    },
    "invoices": {
        "acts": {"ActAddressViewModel.h", "ActBalances.h", "ActStore.h", "ActViewModel.h",
                 "LookupFill.h", "QuickActViewModel.h", "Brantel.Acts"},
        "company": {"AppSettingsPageModel.h", "AppSettingsStore.h", "CompanyStore.h",
                    "SettingsViewModel.h"},
        "definitions": {"DefinitionStore.h"},
        "home": {"HomeEntries.h", "HomeViewModel.h"},
        "session": {"AuthStore.h", "UserStore.h"},
        "stock": {"QuickStockPriceViewModel.h", "QuickStockViewModel.h", "StockFeature.h",
                  "StockFormEditor.h", "StockRows.h", "StockStore.h", "WarehouseViewModel.h"},
    },
    "session": {
        "definitions": {"DefinitionStore.h"},
    },
    "stock": {
        "acts": {"QuickActViewModel.h"},
        "company": {"AppSettingsStore.h", "CompanyStore.h", "SettingsViewModel.h",
                    "Brantel.Company"},
        "definitions": {"DefinitionStore.h"},
        "home": {"HomeEntries.h"},
    },
    "taxoffice": {
        "company": {"CompanyStore.h", "SettingsViewModel.h"},
        "definitions": {"DefinitionStore.h"},
        "home": {"HomeEntries.h"},
        "session": {"AuthStore.h"},
    },
}

# A feature listed here keeps its areas (its folders but qml/) apart: an area uses the feature's
# root, itself and the shared areas listed; the root uses no area but in its registration
# (*Feature.cpp), which puts the areas together.
SHARED_AREAS = {
    "invoices": {"lines"},
    "despatch": {"entries", "notes"},
    "finance": {"accounts", "invoicelists"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
IMPORT = re.compile(r"^\s*import\s+(Brantel\.[A-Za-z.]+)", re.M)


def layer_of(path):
    """The layer and, inside features, the feature of a path relative to the root."""
    parts = path.split("/")
    if parts[0] not in LAYERS:
        return None, None
    if parts[0] == "features" and len(parts) > 2:
        return "features", parts[1]
    return parts[0], None


def module_layer(module):
    if module in QML_MODULES:
        return QML_MODULES[module], None
    feature = module.split(".", 1)[1].lower()
    return "features", feature


def uses(root):
    """Every (file, used layer, used feature, what) of the tree under root."""
    for layer in LAYERS:
        for dirpath, _, files in os.walk(os.path.join(root, layer)):
            for name in files:
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                if name.endswith((".h", ".cpp")):
                    with open(path, encoding="utf-8") as f:
                        for target in INCLUDE.findall(f.read()):
                            used = layer_of(target)
                            if used[0]:
                                yield rel, used[0], used[1], target
                elif name.endswith(".qml"):
                    with open(path, encoding="utf-8") as f:
                        for module in IMPORT.findall(f.read()):
                            used = module_layer(module)
                            yield rel, used[0], used[1], module


def used_name(what):
    """What a use names inside the used feature: a header's path there, or the QML module."""
    if what.startswith("features/"):
        return what.split("/", 2)[2]
    return what


def violations(root, feature_uses=FEATURE_USES):
    found = []
    feature_edges = {}
    for rel, used_layer, used_feature, what in uses(root):
        layer, feature = layer_of(rel)
        if LAYERS.index(used_layer) > LAYERS.index(layer):
            found.append(f"{rel}: the {layer} layer uses {what} of the {used_layer} layer above it")
        if layer == "features" and used_feature and used_feature != feature:
            feature_edges.setdefault(feature, {}).setdefault(used_feature, rel)
            if used_name(what) not in feature_uses.get(feature, {}).get(used_feature, ()):
                found.append(f"{rel}: the {feature} feature uses {what} of the {used_feature} "
                             "feature, which is not in FEATURE_USES")
    # A cycle among the features, of any length.
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for nxt, where in feature_edges.get(node, {}).items():
            if state.get(nxt) == "open":
                cycle = trail[trail.index(nxt):] + [nxt] if nxt in trail else [node, nxt]
                found.append(f"features lean on each other: {' -> '.join(cycle)} (seen in {where})")
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = "done"

    for node in sorted(feature_edges):
        if node not in state:
            visit(node, [node])
    return found


def area_of(path):
    """The area of a path under features/<f>/: its first folder there, "" for the root."""
    parts = path.split("/")
    return parts[2] if len(parts) > 3 and parts[2] != "qml" else ""


def area_violations(root, shared_areas=SHARED_AREAS):
    found = []
    for rel, _, used_feature, what in uses(root):
        feature = layer_of(rel)[1]
        if feature not in shared_areas or used_feature != feature:
            continue
        area, used_area = area_of(rel), area_of(what)
        if used_area in ("", area) or used_area in shared_areas[feature] and area:
            continue
        if not area and os.path.basename(rel).endswith("Feature.cpp"):
            continue
        where = f"{area} area" if area else "root"
        found.append(f"{rel}: the {where} of the {feature} feature uses {what} of its "
                     f"{used_area} area")
    return found


# A QML file named in C++: "<feature>QmlUrl(QStringLiteral("Page.qml"))" and the like, also a
# whole URL ("qrc:/brantel/qml/Brantel/A/Sheet.qml").
QML_FILE_NAME = re.compile(r'"[A-Za-z0-9_/:.-]+\.qml"')


def qml_names_outside_registration(root):
    """The QML file names written in a feature's C++ outside its *Feature.cpp files."""
    found = []
    features = os.path.join(root, "features")
    for dirpath, dirs, files in os.walk(features):
        dirs[:] = sorted(d for d in dirs if d != "qml")
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")) or name.endswith("Feature.cpp"):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    for m in QML_FILE_NAME.finditer(line):
                        found.append(f"{rel}:{number}: names {m.group(0)}; name it in the feature's registration")
    return found


class LayersTest(unittest.TestCase):
    def test_the_source_tree_keeps_its_layers(self):
        self.assertEqual(violations(ROOT), [])

    def test_a_higher_layer_a_feature_cycle_or_an_unlisted_feature_use_is_found(self):
        import tempfile

        cases = [
            ("net/Client.h", '#include "shell/MessageStore.h"\n', "the net layer uses"),
            ("ui_kit/qml/Sheet.qml", "import Brantel.Company\n", "the ui_kit layer uses"),
            ("features/a/A.h", '#include "features/b/B.h"\n', "features lean on each other"),
            # Uses of another feature that the table does not list.
            ("features/b/B.cpp", '#include "features/a/Helper.h"\n',
             "uses features/a/Helper.h of the a feature, which is not in FEATURE_USES"),
            ("features/b/B.h", '#include "features/c/C.h"\n',
             "uses features/c/C.h of the c feature, which is not in FEATURE_USES"),
            ("features/b/qml/Page.qml", "import Brantel.A\n",
             "uses Brantel.A of the a feature, which is not in FEATURE_USES"),
        ]
        for path, text, message in cases:
            with self.subTest(path=path), tempfile.TemporaryDirectory() as root:
                files = {path: text}
                if path.startswith("features/a/"):
                    files["features/b/B.h"] = '#include "features/a/A.h"\n'
                for name, body in files.items():
                    full = os.path.join(root, name)
                    os.makedirs(os.path.dirname(full), exist_ok=True)
                    with open(full, "w", encoding="utf-8") as f:
                        f.write(body)
                found = violations(root, feature_uses={"b": {"a": {"A.h"}}})
                self.assertTrue(any(message in v for v in found), found)
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "features", "b"))
            with open(os.path.join(root, "features", "b", "B.h"), "w") as f:
                f.write('#include "features/a/A.h"\n#include "shell/X.h"\n')
            self.assertEqual(violations(root, feature_uses={"b": {"a": {"A.h"}}}), [],
                             "a one-way use of a lower feature's listed header is fine")

    def test_an_area_uses_only_the_root_and_the_shared_areas_of_its_feature(self):
        self.assertEqual(area_violations(ROOT), [])
        import tempfile

        cases = [
            # (file, what it includes, found)
            ("features/a/x/X.cpp", "features/a/y/Y.h", True),
            ("features/a/x/X.cpp", "features/a/lines/L.h", False),
            ("features/a/x/X.cpp", "features/a/x/Other.h", False),
            ("features/a/lines/L.cpp", "features/a/Root.h", False),
            ("features/a/lines/L.cpp", "features/a/x/X.h", True),
            ("features/a/Root.cpp", "features/a/x/X.h", True),
            ("features/a/Root.h", "features/a/lines/L.h", True),
            ("features/a/AFeature.cpp", "features/a/x/X.h", False),
            ("features/b/x/X.cpp", "features/b/y/Y.h", False),
        ]
        for path, target, expected in cases:
            with self.subTest(path=path, target=target), tempfile.TemporaryDirectory() as root:
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full))
                with open(full, "w", encoding="utf-8") as f:
                    f.write(f'#include "{target}"\n')
                found = area_violations(root, shared_areas={"a": {"lines"}})
                self.assertEqual(bool(found), expected, found)

    def test_qml_files_are_named_only_in_the_feature_registration(self):
        self.assertEqual(qml_names_outside_registration(ROOT), [])
        import tempfile

        with tempfile.TemporaryDirectory() as root:
            for rel, body in (("features/a/AFeature.cpp", 'aQmlUrl(QStringLiteral("Page.qml"));\n'),
                              ("features/a/AViewModel.cpp", 'aQmlUrl(QStringLiteral("Sheet.qml"));\n'),
                              ("features/a/AViewModel.h", "aQmlUrl(AQml::Sheet);\n"),
                              ("features/a/APage.cpp",
                               'const QUrl url(QStringLiteral("qrc:/brantel/qml/Brantel/A/Form.qml"));\n')):
                full = os.path.join(root, rel)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(body)
            found = qml_names_outside_registration(root)
            self.assertEqual(len(found), 2, found)
            self.assertTrue(found[0].startswith('features/a/APage.cpp:1: names "qrc:/brantel/qml/Brantel/A/Form.qml"'), found)
            self.assertTrue(found[1].startswith('features/a/AViewModel.cpp:1: names "Sheet.qml"'), found)


if __name__ == "__main__":
    unittest.main()
