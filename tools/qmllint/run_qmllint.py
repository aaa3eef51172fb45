#!/usr/bin/env python3
"""Runs qmllint over the app's QML with the kinds of findings that catch real faults.

Each QML module (a folder with a qmldir) is staged as <stage>/<Module/Path>/ with the
qmltypes file the dumper wrote for the module's C++ types, so that singletons, properties
and methods of our own C++ objects are checked as well as Qt's.
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys

# The kinds that fail the run; every other kind is off.
FAILING = ["import", "unqualified", "property", "type", "required", "signal", "alias",
           "inheritance-cycle", "deferred-property-id", "with"]
OFF = ["unused-imports", "multiline-strings", "compiler", "controls-sanity", "plugin",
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
        for source in sorted(folder.glob("*.qml")):
            shutil.copy(source, target / source.name)
            staged[target / source.name] = source
    return staged


def loose_files(root):
    """QML files loaded by URL rather than through a module, e.g. the app's root."""
    files = []
    for source in sorted(root.rglob("*.qml")):
        rel = source.relative_to(root)
        if SKIPPED_DIRS.intersection(rel.parts) or (source.parent / "qmldir").exists():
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

    failed = False
    for path in files:
        run = subprocess.run([args.qmllint, *options, str(path)], capture_output=True,
                             text=True)
        output = (run.stdout + run.stderr).strip()
        if run.returncode != 0 or output:
            source = staged.get(path, path)
            output = output.replace(str(path), str(source.relative_to(root)))
            if run.returncode != 0:
                failed = True
                print(output)
    if failed:
        print("qmllint found faults in the QML above (kinds on: " + ", ".join(FAILING) + ")",
              file=sys.stderr)
        return 1
    print(f"qmllint: {len(files)} files clean (kinds on: {', '.join(FAILING)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
