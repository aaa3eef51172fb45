#!/usr/bin/env python3
"""Generates the wire records' C++ code from the record schemas.

    generate_records.py --out DIR [--list-outputs] [--stamp FILE] [--forms]
        [--registry-function NAME] [--rest-function NAME] SCHEMA...

With --forms it writes the record forms (the QObject classes of the records that name a form)
instead of the records.

Files whose text is unchanged are left alone, so only the sources of a changed domain rebuild.
A schema error is reported as "file:line: error: ..." and the exit status is 1.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from brantelgen.emit import Emitter  # noqa: E402
from brantelgen.forms import FormEmitter  # noqa: E402
from brantelgen.schema import SchemaError, load  # noqa: E402


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as handle:
            if handle.read() == text:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)
    return True


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--list-outputs", action="store_true")
    parser.add_argument("--stamp")
    parser.add_argument("--registry-function", default="addGeneratedSerializers")
    parser.add_argument("--rest-function", default="addRestBuilderFactories")
    parser.add_argument("--forms", action="store_true")
    parser.add_argument("schemas", nargs="+")
    args = parser.parse_args(argv)
    try:
        schema = load(args.schemas)
        if args.forms:
            files = FormEmitter(schema).outputs()
        else:
            files = Emitter(schema, args.registry_function, args.rest_function).outputs()
    except SchemaError as error:
        print(error, file=sys.stderr)
        return 1
    paths = {os.path.join(args.out, name): text for name, text in files.items()}
    if args.list_outputs:
        print(";".join(sorted(paths)))
        return 0
    for path, text in paths.items():
        write_if_changed(path, text)
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as handle:
            handle.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
