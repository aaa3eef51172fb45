"""Tests of the record and REST schema checkers and of the generators' output files."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CODEGEN = os.path.join(HERE, "..", "..", "tools", "codegen")
sys.path.insert(0, CODEGEN)

import generate_rest  # noqa: E402
from brantelgen import rest_schema  # noqa: E402
from brantelgen.emit import Emitter  # noqa: E402
from brantelgen.forms import FormEmitter  # noqa: E402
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

    def error_of(self, test, load_paths, pattern, *texts):
        """The message of the SchemaError that load_paths raises on the texts written as the
        files a, b, ... of pattern."""
        paths = [self.write(pattern.format(letter), text) for letter, text in zip("ab", texts)]
        with test.assertRaises(SchemaError) as caught:
            load_paths(paths)
        return str(caught.exception)


class CheckerTest(unittest.TestCase):
    def error_of(self, *texts):
        return SchemaFiles(self).error_of(self, load, "main/{}.schema", *texts)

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
        order = [registry.index(f"&serializerOf{n});") for n in ("Ac", "Zz", "ab")]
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


# The record types the REST tests name.
REST_RECORDS = """
record Item
  id int
end
enum Kind
  A = 0
end
generic ResultOf<T>
  data T?
end
instance ResultOf<Item>
generic PageOf<T>
  items List<T>?
  totalCount int
end
instance PageOf<Item>
"""


def in_group(endpoint):
    """A group around one endpoint line, which is line 2."""
    return f"group ItemApi /api/items\n  {endpoint}\nend\n"


class FormTest(unittest.TestCase):
    """The 'form' attribute: which records name a form, which fields it edits, their rules."""

    def error_of(self, *texts):
        return SchemaFiles(self).error_of(self, load, "main/{}.schema", *texts)

    def test_bad_form_lines_report_file_line_and_cause(self):
        cases = [
            ("record A\n  name String form\nend\n", 2,
             "'form' on a field of 'A', which names no form"),
            ("record A form=AForm\n  name String\nend\n", 1, "the form 'AForm' has no field"),
            ("record A form\n  name String form\nend\n", 1,
             "expected 'record Name' or 'record Name form=FormName'"),
            ("record A form=A\n  name String form\nend\n", 1, "duplicate name 'A'"),
            ("record A form=AForm\n  name String form=needed\nend\n", 2,
             "unknown form rule 'needed'"),
            ("record A form=AForm\n  name String form=maxLength\nend\n", 2,
             "the form rule 'maxLength' needs a length"),
            ("record A form=AForm\n  name String form=maxLength:0\nend\n", 2,
             "the form rule 'maxLength' needs a length"),
            ("record A form=AForm\n  name String form=required:1\nend\n", 2,
             "the form rule 'required' takes no value"),
            ("record A form=AForm\n  name String form=required,required\nend\n", 2,
             "the form rule 'required' is given twice"),
            ("record A form=AForm\n  count int form=maxLength:3\nend\n", 2,
             "the form rule 'maxLength' applies to String fields"),
            ("record A form=AForm\n  tags List<String> form\nend\n", 2,
             "a form edits bool, int, double, String and enum fields"),
            ("record A form=AForm\n  when DateTime form\nend\n", 2,
             "a form edits bool, int, double, String and enum fields"),
        ]
        for text, line, cause in cases:
            with self.subTest(cause=cause):
                message = self.error_of(text)
                self.assertIn(f"a.schema:{line}: error:", message)
                self.assertIn(cause, message)

    def test_a_member_name_of_the_form_is_refused_at_its_line(self):
        files = SchemaFiles(self)
        path = files.write("main/a.schema",
                           "record A form=AForm\n  id int\n  status int form\nend\n")
        with self.assertRaises(SchemaError) as caught:
            FormEmitter(load([path])).outputs()
        self.assertIn("a.schema:3: error: the form field 'status' would hide a member",
                      str(caught.exception))

    def test_good_forms_take_their_marked_fields_also_through_use(self):
        files = SchemaFiles(self)
        path = files.write("shop/a.schema", """
            enum Kind
              Goods = 10
            end
            record ItemInput form=ItemForm
              name String? form=requiredText,maxLength:100
              code String? form
              kind Kind form
              price double? form=required
              count int form
              active bool form
              owner String
            end
            record ItemUpdate
              use ItemInput
              id String
            end
            record ItemEdit form=ItemEditForm
              use ItemInput except count
              note String form=minLength:3
            end
        """)
        schema = load([path])
        forms = {r.form_name: [f.key for f in r.fields if f.form_rules is not None]
                 for r in schema.records.values() if r.form_name}
        self.assertEqual(forms, {"ItemForm": ["name", "code", "kind", "price", "count", "active"],
                                 "ItemEditForm": ["name", "code", "kind", "price", "active",
                                                  "note"]})
        outputs = FormEmitter(schema).outputs()
        self.assertEqual(sorted(outputs), ["include/forms/shop/ItemEditForm.h",
                                           "include/forms/shop/ItemForm.h",
                                           "src/forms/shop/ItemEditForm.cpp",
                                           "src/forms/shop/ItemForm.cpp"])
        header = outputs["include/forms/shop/ItemForm.h"]
        for line in ("Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)",
                     "Q_PROPERTY(QVariant kind READ kind WRITE setKind NOTIFY kindChanged)",
                     "Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)"):
            self.assertIn(line, header)
        self.assertNotIn("owner", header)
        source = outputs["src/forms/shop/ItemForm.cpp"]
        self.assertIn('{"name", m_name ? QVariant(*m_name) : QVariant(), '
                      'composeValidators({requiredTextValidator(), rules::maxLength(100)})}',
                      source)
        self.assertIn('{"price", price(), rules::required()}', source)


class RestFiles(SchemaFiles):
    """A record schema of REST_RECORDS and REST files beside it."""

    def __init__(self, test):
        super().__init__(test)
        self.records_dir = os.path.join(self.folder.name, "records")
        self.records = load([self.write("records/main/types.schema", REST_RECORDS)])


class RestCheckerTest(unittest.TestCase):
    def error_of(self, *texts):
        files = RestFiles(self)
        return files.error_of(self, lambda paths: rest_schema.load(files.records, paths),
                              "rest/{}.rest", *texts)

    def test_reports_file_line_and_cause(self):
        cases = [
            # the lines of the file
            ("GET getItem /item -> Item\n", 1, "endpoint outside a group"),
            ("end\n", 1, "'end' without group"),
            ("group ItemApi /api/items\n  GET getItem /item -> Item\n", 1,
             "group 'ItemApi' has no 'end'"),
            ("group ItemApi /api/items\ngroup KindApi /api/kinds\n", 2,
             "group inside group 'ItemApi'"),
            ("# items\ngroup ItemApi\n", 2, "expected 'group Name /path'"),
            ("group 2Api /api/items\n", 1, "'2Api' is not a valid group name"),
            ("group ItemApi api/items\n", 1, "a group path starts with '/'"),
            ("group ItemApi /api/items\nend\n", 1, "group 'ItemApi' has no endpoints"),
            ("group ItemApi /api/items\n  GET getItem /item -> Item\nend ItemApi\n", 3,
             "a group ends with 'end' alone"),
            ("group ItemApi /api/items\n  GET getItem /a -> Item\n  # again\n"
             "  PUT getItem /b -> none\nend\n", 4,
             "duplicate endpoint 'getItem' in 'ItemApi' (first at "),
        ]
        # endpoint lines, each alone in a group, so on line 2
        endpoints = [
            # the method and the name
            ("FETCH getItem /item -> Item", "unknown method 'FETCH'"),
            ("get getItem /item -> Item", "unknown method 'get'"),
            ("GET getItem /item Item", "missing '-> Result'"),
            ("GET getItem /item -> Item Kind", "expected 'METHOD name path"),
            ("GET getItem -> Item", "expected 'METHOD name path"),
            ("GET delete /item -> none", "'delete' cannot be the name of a C++"),
            ("GET ItemApi /item -> none", "the name of its group 'ItemApi'"),
            # the path
            ("GET getItem item -> Item", "an endpoint path starts with '/' or is '.'"),
            ("GET getItem /item/{id} -> Item", "cannot read the path '/item/{id}'"),
            ("GET getItem /item/{id:int -> Item", "cannot read the path"),
            ("GET getItem /item/id:int} -> Item", "cannot read the path"),
            ("GET getItem /item/{id:double} -> Item",
             "the path parameter 'id' is double; path parameters are String or int"),
            ("GET getItem /item/{id:Item} -> Item", "parameters are String or int"),
            ("GET getItem /item/{id:Nope} -> Item", "unknown type 'Nope'"),
            ("GET getItem /item/{id:int}/{id:int} -> Item",
             "two arguments of 'getItem' are named 'id'"),
            # the options
            ("GET getItems . query=Id:Nope -> Item", "unknown type 'Nope'"),
            ("GET getItems . query=Id -> Item", "bad query parameter 'Id'"),
            ("GET getItems . query=Id:int, -> Item", "bad query parameter ''"),
            ("GET getItems . query=Id:! -> Item", "bad query parameter 'Id:!'"),
            ("GET getItems . query=Id:String? -> Item", "a REST type takes no '?'"),
            ("GET getItems . query=Filter:Item -> Item",
             "the query parameter 'Filter' is Item; a query value is a scalar"),
            ("GET getItems . query=Filter:Json -> Item", "query value is a scalar"),
            ("GET getItems . query=Ids:List<List<int>> -> Item",
             "the query parameter 'Ids' is List<List<int>>"),
            ("GET getItems . query=Ids:Set<int> -> Item", "REST calls take List, not Set"),
            ("GET getItems . query=Id:int,id:String -> Item",
             "two arguments of 'getItems' are named 'id'"),
            ("GET getItems /{id:int} query=Id:int -> Item",
             "two arguments of 'getItems' are named 'id'"),
            ("POST addItem . body=Item query=Body:int -> Item",
             "two arguments of 'addItem' are named 'body'"),
            ("GET getItems . query=Default:int -> Item", "'default' cannot be an argument name"),
            ("GET getItems . query=request:int -> Item", "'request' cannot be an argument name"),
            ("GET getItems . query=A:int query=B:int -> Item", "a second 'query='"),
            ("POST addItem . body=Item body=Item -> Item", "a second 'body='"),
            ("POST addItem . body= -> Item", "'body=' needs a value"),
            ("POST addItem . body=bytes -> Item", "unknown type 'bytes'"),
            ("POST addItem . body=Map<String,Item> -> Item", "REST calls take List, not Map"),
            ("GET getPdf /pdf timeout=0 -> bytes", "timeout takes whole seconds"),
            ("GET getPdf /pdf timeout=1.5 -> bytes", "not '1.5'"),
            ("GET getPdf /pdf timeout=30 timeout=60 -> bytes", "a second 'timeout='"),
            ("GET getPdf /pdf retries=3 -> bytes", "unknown option 'retries'"),
            ("POST addItem . answer=maybe -> Item", "answer takes one of read, new-id"),
            ("GET getItem /item answer=read -> Item", "a GET reads anyway"),
            ("POST exportItems /export answer=read -> bytes", "needs a record result"),
            ("GET getPdf /pdf fast -> bytes", "'fast' is no option=value"),
            # the result
            ("GET getItem /item -> Nope", "unknown type 'Nope'"),
            ("GET getItem /item -> List", "'List' takes 1 type argument"),
            ("GET getItem /item -> String<int>", "'String' takes no type arguments"),
            ("GET getItem /item -> ResultOf<Item>", "'ResultOf' takes no type"),
            ("GET getItem /item -> Item?", "a REST type takes no '?'"),
        ]
        cases += [(in_group(endpoint), 2, cause) for endpoint, cause in endpoints]
        for text, line, cause in cases:
            with self.subTest(text=text):
                message = self.error_of(text)
                self.assertIn(f"a.rest:{line}: error:", message)
                self.assertIn(cause, message)

    def test_duplicate_groups_across_files_name_both_places(self):
        message = self.error_of(in_group("GET getItem /item -> Item"),
                                "# the same group again\n" + in_group("GET getKind /kind -> Kind"))
        self.assertIn("b.rest:2: error: duplicate group 'ItemApi' (first at ", message)
        self.assertIn("a.rest:1)", message)


class RestOutputTest(unittest.TestCase):
    def generate(self, text):
        files = RestFiles(self)
        [group] = rest_schema.load(files.records, [files.write("rest/items.rest", text)])
        return generate_rest.generate_group(group, generate_rest.Types(files.records))

    def test_path_parameters_become_percent_encoded_arguments_in_order(self):
        header, source = self.generate(
            in_group("DELETE removeTag /{itemId:int}/tags/{tag:String} -> none"))
        self.assertIn("QCoro::Task<RestResponse<bool>> removeTag(std::int64_t itemId, "
                      "std::string tag);", header)
        self.assertIn('m_client.request("DELETE", QStringLiteral("/api/items/%1/tags/%2")'
                      ".arg(pathSegment(itemId)).arg(pathSegment(tag)));", source)
        self.assertIn("co_return co_await sendWithoutResult(m_client, std::move(request));",
                      source)

    def test_required_query_arguments_come_first_and_optional_ones_default_in_the_header(self):
        header, source = self.generate(in_group(
            "GET findItems . query=Skip:int,Kinds:List<Kind>!,Since:DateTime -> ResultOfItem"))
        arguments = ("api::List<api::Kind> kinds, std::optional<std::int64_t> skip"
                     "{0}, std::optional<api::DateTime> since{0}")
        self.assertIn(f"findItems({arguments.format(' = std::nullopt')});", header)
        self.assertIn(f"ItemApi::findItems({arguments.format('')})", source)
        # The query keys keep their spelling and the declared order.
        expected = [
            "    if (skip)\n        addQuery(request, m_serializers, \"Skip\", *skip, "
            "api::FullType(\"int\"));",
            "    addListQuery(request, m_serializers, \"Kinds\", kinds, "
            "api::FullType::list(api::FullType(\"Kind\")));",
            "    if (since)\n        addQuery(request, m_serializers, \"Since\", *since, "
            "api::FullType(\"DateTime\"));",
        ]
        places = [source.index(line) for line in expected]
        self.assertEqual(places, sorted(places))
        for include in ("api/records/main/Kind.h", "api/records/main/ResultOfItem.h",
                        "api/serialization/DateTime.h", "api/serialization/List.h"):
            self.assertIn(f'#include "{include}"', header)

    def test_a_write_reads_only_the_backends_own_answer_of_its_declared_shape(self):
        cases = [
            ("POST renameItem . body=Item -> Item", "sendForWrite<api::Item>", "Item",
             ", WriteAnswer::Single);"),
            ("POST createItem . body=Item answer=new-id -> Item", "sendForWrite<api::Item>",
             "Item", ", WriteAnswer::NewId);"),
            ("POST findItems . body=Item -> PageOfItem", "sendForWrite<api::PageOfItem>",
             "PageOfItem", ", WriteAnswer::Page);"),
            ("POST findItem . body=Item answer=read -> Item", "sendForJson<api::Item>", "Item",
             ");"),
        ]
        for endpoint, sender, result, end in cases:
            with self.subTest(endpoint=endpoint):
                _, source = self.generate(in_group(endpoint))
                self.assertIn(f"{sender}(m_client, m_serializers, std::move(request), "
                              f"api::{result}::fullType(){end}", source)

    def test_body_time_out_and_byte_results(self):
        header, source = self.generate(
            in_group("POST exportItems /export body=List<Item> timeout=420 -> bytes"))
        self.assertIn("exportItems(api::List<api::Item> body);", header)
        self.assertIn("    request.connectTimeout = std::chrono::seconds(420);\n"
                      "    request.receiveTimeout = std::chrono::seconds(420);\n", source)
        self.assertIn("setJsonBody(request, m_serializers, body, "
                      "api::FullType::list(api::Item::fullType()));", source)
        self.assertIn("co_return co_await sendForBytes(m_client, std::move(request));", source)
        self.assertIn("// Generated from items.rest; do not edit.", header)

    def test_a_call_without_a_time_out_keeps_the_client_defaults(self):
        _, source = self.generate(in_group("GET getItem . -> Item"))
        self.assertIn('m_client.request("GET", QStringLiteral("/api/items"));', source)
        self.assertNotIn("Timeout", source)
        self.assertIn("sendForJson<api::Item>(m_client, m_serializers, std::move(request), "
                      "api::Item::fullType());", source)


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


class RestCommandTest(unittest.TestCase):
    def run_generator(self, files, *args):
        command = [sys.executable, os.path.join(CODEGEN, "generate_rest.py"),
                   "--out", os.path.join(files.folder.name, "out"),
                   "--records-dir", files.records_dir, *args]
        return subprocess.run(command, capture_output=True, text=True, check=False)

    def test_an_error_fails_with_status_one_also_when_only_listing_outputs(self):
        files = RestFiles(self)
        path = files.write("rest/a.rest", in_group("GET getItem /{id:Item} -> Item"))
        for options in ([], ["--list-outputs"]):
            with self.subTest(options=options):
                result = self.run_generator(files, *options, path)
                self.assertEqual(result.returncode, 1)
                self.assertIn("a.rest:2: error: the path parameter 'id' is Item", result.stderr)
                self.assertFalse(os.path.exists(os.path.join(files.folder.name, "out")))

    def test_lists_and_writes_one_header_and_source_per_group(self):
        files = RestFiles(self)
        path = files.write("rest/a.rest", in_group("GET getItem . -> Item")
                           + "group KindApi /api/kinds\n  GET getKind . -> Kind\nend\n")
        out = os.path.join(files.folder.name, "out")
        listed = self.run_generator(files, "--list-outputs", path)
        self.assertEqual(listed.stdout.split(), [os.path.join(out, "src", "ItemApi.cpp"),
                                                 os.path.join(out, "src", "KindApi.cpp")])
        self.assertEqual(self.run_generator(files, path).returncode, 0)
        for name in ("ItemApi", "KindApi"):
            self.assertTrue(os.path.exists(os.path.join(out, "include", "api", "rest", f"{name}.h")))
            self.assertTrue(os.path.exists(os.path.join(out, "src", f"{name}.cpp")))


if __name__ == "__main__":
    unittest.main()
