#!/usr/bin/env python3
"""Runs qmllint over the app's QML with the kinds of findings that catch real faults.

Each QML module (a folder with a qmldir) is staged as <stage>/<Module/Path>/ with the
qmltypes file the dumper wrote for the module's C++ types, so that singletons, properties
and methods of our own C++ objects are checked as well as Qt's.
"""
import argparse
import json
import pathlib
import re
import shutil
import subprocess
import sys

# The kinds that fail the run; every other kind is off.
FAILING = ["import", "unqualified", "property", "type", "required", "alias", "inheritance-cycle",
           "with"]
OFF = ["signal", "deferred-property-id", "unused-imports", "multiline-strings", "compiler", "controls-sanity", "plugin",
       "multiple-attached-objects", "deprecated"]

SKIPPED_DIRS = {"build", ".git", "tests", "tools", "plugin"}


def qml_folders(root):
    for qmldir in sorted(root.rglob("qmldir")):
        rel = qmldir.relative_to(root)
        if SKIPPED_DIRS.intersection(rel.parts):
            continue
        yield qmldir.parent


def module_name(qmldir_text):
    match = re.search(r"^\s*module\s+(\S+)", qmldir_text, re.M)
    return match.group(1) if match else None


def stage_modules(root, stage, types_dir):
    """Returns {staged file: source file} for every QML file of a module."""
    staged = {}
    for folder in qml_folders(root):
        text = (folder / "qmldir").read_text()
        module = module_name(text)
        if not module:
            continue
        target = stage.joinpath(*module.split("."))
        target.mkdir(parents=True, exist_ok=True)
        qmltypes = types_dir / f"{module}.qmltypes"
        lines = [text.rstrip("\n"), "depends QtQuick", "depends QtQuick.Controls"]
        if qmltypes.exists():
            shutil.copy(qmltypes, target / "types.qmltypes")
            lines.append("typeinfo types.qmltypes")
        (target / "qmldir").write_text("\n".join(lines) + "\n")
        for source in module_files(folder):
            shutil.copy(source, target / source.name)
            staged[target / source.name] = source
    return staged


def module_files(folder):
    """A module's QML: its qmldir folder's files and those of its areas' qml/ folders
    (<feature>/<area>/qml/), which the build puts in the module under their bare names."""
    files = list(folder.glob("*.qml"))
    if folder.name == "qml":
        for area in sorted(folder.parent.rglob("qml")):
            if area != folder and area.is_dir() and not (area / "qmldir").exists():
                files += area.glob("*.qml")
    return sorted(files)


def in_module(source):
    """True for a file that a module stages: in a qmldir folder or an area's qml/ folder."""
    if (source.parent / "qmldir").exists():
        return True
    return source.parent.name == "qml" and any(
        (parent / "qml" / "qmldir").exists() for parent in source.parent.parents)


def loose_files(root):
    """QML files loaded by URL rather than through a module, e.g. the app's root."""
    files = []
    for source in sorted(root.rglob("*.qml")):
        rel = source.relative_to(root)
        if SKIPPED_DIRS.intersection(rel.parts) or in_module(source):
            continue
        files.append(source)
    return files


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--qmllint", required=True)
    parser.add_argument("--dumper", required=True, help="the program that writes .qmltypes")
    parser.add_argument("--source", required=True)
    parser.add_argument("--stage", required=True)
    parser.add_argument("only", nargs="*", help="lint only sources under these paths")
    args = parser.parse_args()

    root = pathlib.Path(args.source).resolve()
    stage = pathlib.Path(args.stage)
    shutil.rmtree(stage, ignore_errors=True)
    stage.mkdir(parents=True)
    types = stage / "_types"
    types.mkdir()
    subprocess.run([args.dumper, str(types)], check=True)
    staged = stage_modules(root, stage, types)
    files = list(staged) + loose_files(root)
    if args.only:
        wanted = [str(pathlib.Path(p).resolve()) for p in args.only]
        files = [f for f in files
                 if any(str(staged.get(f, f).resolve()).startswith(w) for w in wanted)]

    # --ignore-settings would also drop the -I paths in this qmllint version.
    options = ["-I", str(stage)]
    for kind in FAILING:
        options += [f"--{kind}", "warning"]
    for kind in OFF:
        options += [f"--{kind}", "disable"]

    callbacks = callback_properties(root, types)
    findings = []
    for path in files:
        run = subprocess.run([args.qmllint, *options, "--json", "-", str(path)],
                             capture_output=True, text=True)
        try:
            report = json.loads(run.stdout)
        except json.JSONDecodeError:
            findings.append(f"{path}: qmllint gave no report: {run.stderr.strip()}")
            continue
        source = staged.get(path, path).relative_to(root)
        lines = path.read_text().splitlines()
        ids = set(ID.findall(path.read_text()))
        for entry in report.get("files", []):
            for warning in entry.get("warnings", []):
                if warning.get("type") != "warning" or is_known_noise(warning, callbacks):
                    continue
                if warning["message"] == "Unqualified access" and token(warning, lines) in ids:
                    continue
                where = f"{source}:{warning.get('line', 0)}:{warning.get('column', 0)}"
                findings.append(f"{where}: {warning['message']}")
    for finding in findings:
        print(finding)
    if findings:
        print(f"qmllint: {len(findings)} findings in our QML (kinds on: {', '.join(FAILING)})",
              file=sys.stderr)
        return 1
    print(f"qmllint: {len(files)} files clean (kinds on: {', '.join(FAILING)})")
    return 0


# The kit's callback properties are named on<Event> (property var onMore, or a C++ property
# holding a function); this qmllint reads an assignment to one as a handler of a signal that
# does not exist.
CALLBACK = re.compile(r"^\s*property\s+(?:var|alias)\s+(on[A-Z]\w*)\b", re.M)
CPP_CALLBACK = re.compile(r'Property \{ name: "(on[A-Z]\w*)"')
HANDLER = re.compile(r'^no matching signal found for handler "(on[A-Z]\w*)"$')
# Calling such a callback (or another function held in a var property) is how the kit reports.
CALLED = re.compile(r'^Property "(\w+)" is a variant property\. It may or may not be a method\.')
VAR = re.compile(r"^\s*(?:readonly\s+)?property\s+var\s+(\w+)\b", re.M)
# Qt's own QtQuick.Pdf module declares one type twice; nothing of ours can mend it.
QT_NOISE = (re.compile(r'^Warnings occurred while importing module "QtQuick\.Pdf":$'),
            re.compile(r"^Ambiguous type detected\. PdfStyle 6\.0 is defined multiple times\.$"))


# This qmllint has no bound components: an id of the same file used inside a delegate or other
# inline component reads as unqualified, though the component's context resolves it. Implicit
# model roles (index, modelData, model) stay findings: delegates declare them as required.
ID = re.compile(r"(?:^|[{;])\s*id\s*:\s*(\w+)", re.M)


def token(warning, lines):
    line, column, length = warning.get("line", 0), warning.get("column", 0), warning.get("length", 0)
    if not 0 < line <= len(lines):
        return None
    return lines[line - 1][column - 1:column - 1 + length]


def callback_properties(root, types):
    names = set()
    for qmltypes in types.glob("*.qmltypes"):
        names.update(CPP_CALLBACK.findall(qmltypes.read_text()))
    for source in root.rglob("*.qml"):
        if not SKIPPED_DIRS.intersection(source.relative_to(root).parts):
            text = source.read_text()
            names.update(CALLBACK.findall(text))
            names.update(VAR.findall(text))
    return names


def is_known_noise(warning, callbacks):
    message = warning.get("message", "")
    handler = HANDLER.match(message)
    if handler and handler.group(1) in callbacks:
        return True
    called = CALLED.match(message)
    if called and called.group(1) in callbacks:
        return True
    return any(pattern.match(message) for pattern in QT_NOISE)


if __name__ == "__main__":
    sys.exit(main())
