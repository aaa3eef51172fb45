"""Tests of the record schema checker and the generator's output files."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CODEGEN = os.path.join(HERE, "..", "..", "tools", "codegen")
sys.path.insert(0, CODEGEN)

from brantelgen.emit import Emitter  # noqa: E402
from brantelgen.schema import SchemaError, load  # noqa: E402


class SchemaFiles:
    """Writes schema texts into domain folders of a temporary tree."""

    def __init__(self, test):
        self.folder = tempfile.TemporaryDirectory()
        test.addCleanup(self.folder.cleanup)

    def write(self, relative, text):
        path = os.path.join(self.folder.name, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as handle:
            handle.write(textwrap.dedent(text))
        return path


class CheckerTest(unittest.TestCase):
    def error_of(self, text, extra=""):
        files = SchemaFiles(self)
        paths = [files.write("main/a.schema", text)]
        if extra:
            paths.append(files.write("main/b.schema", extra))
        with self.assertRaises(SchemaError) as caught:
            load(paths)
        return str(caught.exception)

    def test_reports_file_line_and_cause(self):
        cases = [
            ("record A\n  id int\n  geo Geo\nend\n", 3, "unknown type 'Geo'"),
            ("record A\n  id int\n  id String\nend\n", 3, "duplicate key 'id'"),
            ("record A\n  id int optional\nend\n", 2, "unknown attribute 'optional'"),
            ("record A\n  id int required\nend\n", 2, "'required' applies to String and List"),
            ("record A\n  id int print=\nend\n", 2, "'print=' needs an identifier"),
            ("record A\n  key String secret=yes\nend\n", 2, "'secret' takes no value"),
            ("record A\n  values Map<int,String>\nend\n", 2, "map keys are String"),
            ("record A\n  ids List<int,int>\nend\n", 2, "'List' takes 1 type argument"),
            ("record A\n  delete bool\nend\n", 2, "give it cpp=<identifier>"),
            ("record A\n  build bool\nend\n", 2, "give it cpp=<identifier>"),
            ("record A\n  id int\n", 1, "has no 'end'"),
            ("record A\nend\n", 1, "has no fields"),
            ("enum M\n  GET = 0\n  DELETE = 3\nend\n", 3, "platform macro"),
            ("enum M\n  A = 0\n  B = 0\nend\n", 3, "the integer 0 is taken by 'A'"),
            ("enum M\n  A = x\nend\n", 2, "'x' is not an integer"),
            ("record A\n  use audit\nend\n", 2, "unknown group or record 'audit'"),
            ("group g\n  id int\nend\nrecord A\n  use g except name\nend\n", 5,
             "'g' has no field 'name'"),
            ("instance Wrapper<int>\n", 1, "unknown generic 'Wrapper'"),
            ("record List\n  id int\nend\n", 1, "taken by the runtime"),
            ("factory String\n", 1, "a factory is for a List, Set or Map type"),
            ("wrapper A\n", 1, "unexpected line"),
        ]
        for text, line, cause in cases:
            with self.subTest(cause=cause):
                message = self.error_of(text)
                self.assertIn(f"a.schema:{line}: error:", message)
                self.assertIn(cause, message)

    def test_duplicate_wire_names_across_files_name_both_places(self):
        message = self.error_of("record A\n  id int\nend\n", "\n\nenum A\n  X = 1\nend\n")
        self.assertIn("b.schema:3: error: duplicate name 'A'", message)
        self.assertIn("a.schema:1", message)

    def test_instance_names_must_stay_distinct(self):
        message = self.error_of(
            "generic Of<T>\n  data T\nend\ninstance Of<int>\ninstance Of<int>\n")
        self.assertIn("a.schema:5: error: duplicate name 'OfInt32'", message)


class ExpansionTest(unittest.TestCase):
    def schema(self, text):
        files = SchemaFiles(self)
        return load([files.write("main/a.schema", text)])

    def test_groups_and_records_are_spliced_in_place(self):
        schema = self.schema("""
            group audit
              id String
              creationTime DateTime
              isDeleted bool
            end
            record Base
              name String
            end
            record Entity
              use audit except isDeleted
              use Base
              extra Json print=extra_ cpp=extraData
            end
        """)
        fields = schema.records["Entity"].fields
        self.assertEqual([f.key for f in fields], ["id", "creationTime", "name", "extra"])
        self.assertEqual((fields[-1].print_name, fields[-1].cpp_name), ("extra_", "extraData"))

    def test_generic_instances_take_their_names_and_argument_types(self):
        schema = self.schema("""
            record Item
              id int
            end
            generic PagedOf<T>
              items List<T>?
              total int?
            end
            instance PagedOf<Item>
            instance PagedOf<bool>
            instance PagedOf<List<int>> as PagedOfLists
        """)
        self.assertEqual(sorted(schema.records), ["Item", "PagedOfBoolean", "PagedOfItem",
                                                  "PagedOfLists"])
        self.assertEqual(schema.records["PagedOfItem"].fields[0].type.text(), "List<Item>?")
        self.assertEqual(schema.records["PagedOfLists"].fields[0].type.text(),
                         "List<List<int>>?")


class OutputTest(unittest.TestCase):
    def outputs(self, files):
        return Emitter(load(files)).outputs()

    def test_adding_a_record_changes_one_source_of_its_domain_only(self):
        files = SchemaFiles(self)
        names = [f"Record{i:02}" for i in range(40)]
        body = "".join(f"record {n}\n  id int\nend\n" for n in names)
        other = files.write("other/o.schema", "record Elsewhere\n  id int\nend\n")
        before = self.outputs([files.write("main/a.schema", body), other])
        after = self.outputs([files.write("main/a.schema", body + "record Added\n  id int\nend\n"),
                              other])
        changed = sorted(p for p in after if before.get(p) != after[p])
        sources = [p for p in changed if p.startswith("src/main/records_")]
        self.assertEqual(len(sources), 1, changed)
        self.assertFalse([p for p in changed if p.startswith("src/other/")])
        self.assertIn("include/api/records/main/Added.h", changed)

    def test_registry_lists_names_in_byte_order(self):
        files = SchemaFiles(self)
        path = files.write("main/a.schema", """
            record ab
              id int
            end
            record Zz
              id int
            end
            enum Ac
              X = 1
            end
        """)
        registry = self.outputs([path])["src/GeneratedSerializers.cpp"]
        order = [registry.index(f"builder.add(serializerOf{n}())") for n in ("Ac", "Zz", "ab")]
        self.assertEqual(order, sorted(order))

    def test_enum_member_keeps_its_wire_name_under_a_cpp_override(self):
        files = SchemaFiles(self)
        path = files.write("main/a.schema", "enum Method\n  GET = 0\n  DELETE = 3 cpp=Delete\nend\n")
        outputs = self.outputs([path])
        self.assertIn("Delete = 3", outputs["include/api/records/main/Method.h"])
        self.assertNotIn("DELETE", outputs["include/api/records/main/Method.h"])
        source = outputs["src/main/records_0.cpp"]
        self.assertIn('{"DELETE", 3}', source)


    def test_field_tables_point_at_shared_or_domain_operation_tables(self):
        files = SchemaFiles(self)
        record = "record {0}\n  id int\n  tags List<String?>\n  token String required secret\nend\n"
        outputs = self.outputs([files.write("one/a.schema", record.format("First")),
                                files.write("two/b.schema", record.format("Second"))])
        source = outputs["src/one/records_0.cpp"]
        self.assertIn('{"id", "id", "int", &fieldops::optionalInt, 0}', source)
        self.assertIn('{"token", "token", "String", &fieldops::requiredString, '
                      'FieldInfo::Required | FieldInfo::Secret}', source)
        self.assertIn("&generated::domain_one::optionalListOfStringNullEnd", source)
        self.assertNotIn("domain_two", source)
        # The same slot type in two domains: one table in each, under its own namespace.
        for domain in ("one", "two"):
            registration = outputs[f"src/{domain}/registration.cpp"]
            self.assertIn(f"namespace generated::domain_{domain} {{", registration)
            self.assertIn("const FieldOps optionalListOfStringNullEnd = "
                          "FieldOpsOf<std::optional<List<std::optional<std::string>>>>::ops;",
                          registration)


class CommandTest(unittest.TestCase):
    def run_generator(self, *args):
        return subprocess.run([sys.executable, os.path.join(CODEGEN, "generate_records.py"), *args],
                              capture_output=True, text=True, check=False)

    def test_unchanged_files_keep_their_time_stamps(self):
        files = SchemaFiles(self)
        path = files.write("main/a.schema", "record A\n  id int\nend\n")
        out = os.path.join(files.folder.name, "out")
        self.assertEqual(self.run_generator("--out", out, path).returncode, 0)
        header = os.path.join(out, "include/api/records/main/A.h")
        os.utime(header, (1, 1))
        self.assertEqual(self.run_generator("--out", out, path).returncode, 0)
        self.assertEqual(os.stat(header).st_mtime, 1)

    def test_schema_error_fails_with_status_one(self):
        files = SchemaFiles(self)
        path = files.write("main/a.schema", "record A\n  id Nope\nend\n")
        result = self.run_generator("--out", os.path.join(files.folder.name, "out"), path)
        self.assertEqual(result.returncode, 1)
        self.assertIn("a.schema:2: error: unknown type 'Nope'", result.stderr)


if __name__ == "__main__":
    unittest.main()
