/*
 * Feeds JSON texts to the scenario parser and compares either the exact error message or the
 * parsed structure. Most error cases are rows of one table: helpers alter a valid base text or
 * generate long and deep ones, errorOf turns the thrown ScenarioError into a string, and a single
 * parameterised test compares the two strings in full. A change of wording or of the order of
 * checks in the parser therefore shows up here. The tests after the table read parsed scenarios
 * for member order, nesting, class defaults, value types and pins, and the last one reads from
 * disk.
 */
#include "scenario/scenario_parser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "scenario/scenario_error.h"
#include "support/temp_dir.h"

namespace zentrova::scenario {
namespace {

using ::testing::StartsWith;

// A small valid base that the error cases below build on.
const char* const kBase = R"js({
  "productBase": {
    "classes": {"ZOR_Product": {}, "ZOR_Order_Attributes": {}},
    "attributes": {"zor_s_model_name": "string", "zor_d_crad": "date",
                   "zor_i_order_attributes": "instance"}
  },
  "systems": {
    "proposed": {
      "instances": [{"id": "p1", "class": "ZOR_Product"},
                    {"id": "oa1", "class": "ZOR_Order_Attributes"}],
      "productList": [{"name": "2964-N30", "subEntries": [{"subEntries": [{"instance": "p1"}]}]}]
    },
    "installed": {"instances": [{"id": "i1", "class": "ZOR_Product"}]}
  }
})js";

// Gives the error as a value, so a row can compare it with one expected string. The fixed name
// s.json is what the messages start with. A text that parses gives "no error" instead of failing
// at once, which also lets a test assert that a text is valid. Exceptions of other types pass
// through and fail the test that called.
std::string errorOf(const std::string& text) {
  try {
    parseScenario(text, "s.json");
  } catch (const ScenarioError& e) {
    return e.what();
  }
  return "no error";
}

// The same for a file on disk; here the messages start with the path that was passed in.
std::string errorOfFile(const std::string& path) {
  try {
    readScenarioFile(path);
  } catch (const ScenarioError& e) {
    return e.what();
  }
  return "no error";
}

// The base scenario with the first occurrence of `from` replaced.
std::string baseWith(const std::string& from, const std::string& to) {
  std::string text = kBase;
  std::size_t at = text.find(from);
  // A non-fatal check, because the ASSERT macros cannot be used in a function that returns a
  // value. When the base no longer holds the text, the failure names it, and the base comes back
  // unaltered.
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The base scenario with values or expressions given to instance p1.
std::string p1With(const std::string& members) {
  // Both p1 and i1 have this class, and the first match is p1 only because the proposed system
  // stands before the installed one in kBase. Swapping the systems there would move the members to
  // i1 and break the instances[0] paths expected under systems.proposed. The match includes the
  // closing brace, which is put back after the members.
  return baseWith(R"js("class": "ZOR_Product"})js",
                  R"js("class": "ZOR_Product", )js" + members + "}");
}

// A proposed product list of one entry with `levels` levels of sub-entries
// below it, each the only sub-entry of the one above.
std::string nestedEntries(int levels) {
  // For one level the result is a productList of [{"subEntries": [{}]}]: the top entry and one
  // entry below it. Each level opens an object and an array and needs one "]}" to close them; the
  // last line closes the list and the three objects around it.
  std::string text = "{\"systems\": {\"proposed\": {\"productList\": [";
  for (int i = 0; i < levels; ++i)
    text += "{\"subEntries\": [";
  text += "{}";
  for (int i = 0; i < levels; ++i)
    text += "]}";
  return text + "]}}}";
}

// One row of the table. The name becomes part of the test's name, so it has to be unique and made
// of letters, digits and underscores.
struct ErrorCase {
  const char* name;
  // Rows with a NUL hold it as a JSON escape, backslash and all, so the text itself has no zero
  // byte and the parser produces the NUL when it decodes the string.
  std::string text;
  // The whole message: file name, then the path to the field or a line and column, then the
  // problem. Path steps are joined by dots and list positions count from 0, so the second instance
  // of the proposed system is systems.proposed.instances[1]. A missing field is named as if it
  // were there, as in instances[0].id.
  std::string error;
};

class ParserErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParserErrorTest, NamesFileFieldAndProblem) {
  EXPECT_EQ(errorOf(GetParam().text), GetParam().error);
}

// Start of the messages about the proposed system. The two systems share one set of instance ids,
// so giving p1 again in the installed system is an error there, while a proposed product list that
// names i1 is told that i1 belongs to the installed system.
const std::string kP = "s.json: systems.proposed.";

// A profile section of `count` settings "n0", "n1", ..., then `last` again.
std::string manySettingsThen(int count, const std::string& last) {
  // With count 2 and last "n0" this gives the section S the members n0, n1, n0, and the third one
  // is the duplicate. The last name need not be a repeat: count 40 with "n40" gives 41 different
  // settings, which a later test uses as valid input.
  std::string text = R"js({"profile": {"S": {)js";
  for (int i = 0; i < count; ++i)
    text += "\"n" + std::to_string(i) + "\": \"\", ";
  return text + "\"" + last + "\": \"\"}}}";
}

// Rows with two faults settle which one is reported. A syntax error wins even over a field given
// twice before it. Between a repeated field and a number too large for a double, the one that
// stands first in the text wins, and of two repeated fields the first is named. Repeats are tried
// in objects of 2, 18 and 41 members. Nesting of 257 and of 100000 levels has to give the same
// message, so extreme depth must be refused in an orderly way and not exhaust the stack.
INSTANTIATE_TEST_SUITE_P(
    Table, ParserErrorTest,
    ::testing::Values(
        ErrorCase{"TopLevelNotObject", "[1]", "s.json: expected an object, found array"},
        ErrorCase{"UnknownTopField", R"js({"sytems": {}})js", "s.json: sytems: unknown field"},
        ErrorCase{"FieldGivenTwice", R"js({"host": {"report": "a", "report": "b"}})js",
                  "s.json: host.report: this field is given twice"},
        ErrorCase{
            "FirstFieldGivenTwiceNamed",
            R"js({"host": {"report": "a", "report": "b"}, "pinned": {"user": "u", "user": "v"}})js",
            "s.json: host.report: this field is given twice"},
        ErrorCase{"FieldGivenTwiceBeforeSyntaxError",
                  "{\"host\": {\"report\": \"a\", \"report\": \"b\"},\n \"pinned\": }",
                  "s.json: line 2, column 12: syntax error while parsing value - unexpected '}'; "
                  "expected '[', '{', or a literal"},
        ErrorCase{
            "NumberBeyondDoubleBeforeFieldGivenTwice",
            R"js({"pinned": {"indexToday": 1e999}, "host": {"report": "a", "report": "b"}})js",
            "s.json: line 1, column 27: the number 1e999 is out of the range of a 64-bit "
            "float"},
        ErrorCase{"FieldGivenTwiceInLargeObject", manySettingsThen(40, "n3"),
                  "s.json: profile.S.n3: this field is given twice"},
        ErrorCase{"LastFieldGivenTwiceInLargeObject", manySettingsThen(17, "n16"),
                  "s.json: profile.S.n16: this field is given twice"},
        ErrorCase{"FieldGivenTwiceInArray",
                  R"js({"systems": {"proposed": {"instances": [{}, {"id": "a", "id": "b"}]}}})js",
                  kP + "instances[1].id: this field is given twice"},
        ErrorCase{"UnknownAttribute", p1With(R"js("values": {"zor_s_modelname": "x"})js"),
                  kP + "instances[0].values.zor_s_modelname: unknown attribute (declare it in "
                       "productBase.attributes)"},
        ErrorCase{"UnknownClass",
                  baseWith(R"js("id": "oa1", "class": "ZOR_Order_Attributes")js",
                           R"js("id": "oa1", "class": "ZOR_OrderAttributes")js"),
                  kP + "instances[1].class: unknown class \"ZOR_OrderAttributes\""},
        ErrorCase{"UnknownInstanceInList",
                  baseWith(R"js({"instance": "p1"})js", R"js({"instance": "p2"})js"),
                  kP + "productList[0].subEntries[0].subEntries[0].instance: unknown instance "
                       "\"p2\""},
        ErrorCase{"InstanceOfOtherSystemInList",
                  baseWith(R"js({"instance": "p1"})js", R"js({"instance": "i1"})js"),
                  kP + "productList[0].subEntries[0].subEntries[0].instance: instance \"i1\" "
                       "belongs to the installed system"},
        ErrorCase{"UnknownInstanceInValue",
                  p1With(R"js("values": {"zor_i_order_attributes": "oa9"})js"),
                  kP + "instances[0].values.zor_i_order_attributes: unknown instance \"oa9\""},
        ErrorCase{
            "UnknownInstanceInExpressionList",
            p1With(R"js("expressions": {"?this.zor_racked_containees_mCI()": ["oa1", "x"]})js"),
            kP + "instances[0].expressions.?this.zor_racked_containees_mCI()[1]: unknown "
                 "instance \"x\""},
        ErrorCase{"InstanceIdUsedTwice", baseWith(R"js({"id": "i1")js", R"js({"id": "p1")js"),
                  "s.json: systems.installed.instances[0].id: instance id \"p1\" is already "
                  "used in the proposed system"},
        ErrorCase{"MissingId", baseWith(R"js({"id": "i1", "class")js", R"js({"class")js"),
                  "s.json: systems.installed.instances[0].id: missing"},
        ErrorCase{"NotADay", p1With(R"js("values": {"zor_d_crad": "2025-02-29"})js"),
                  kP + "instances[0].values.zor_d_crad: \"2025-02-29\" is not a day of the "
                       "calendar"},
        ErrorCase{"DateForm", p1With(R"js("values": {"zor_d_crad": "20250228"})js"),
                  kP + "instances[0].values.zor_d_crad: expected a date \"YYYY-MM-DD\" or "
                       "\"YYYY-MM-DD HH:MM:SS\""},
        ErrorCase{"QuantityAsText", baseWith(R"js("name": "2964-N30")js", R"js("quantity": "2")js"),
                  kP + "productList[0].quantity: expected a whole number, found string"},
        ErrorCase{"QuantityFraction",
                  baseWith(R"js("name": "2964-N30")js", R"js("quantity": 1.5)js"),
                  kP + "productList[0].quantity: expected a whole number, found 1.5"},
        ErrorCase{"QuantityOutOfRange",
                  baseWith(R"js("name": "2964-N30")js", R"js("quantity": 4294967296)js"),
                  kP + "productList[0].quantity: the number is out of range (a 32-bit integer "
                       "is expected)"},
        ErrorCase{"FloatOutOfRange",
                  p1With(R"js("expressions": {"?this.zor_x_units_F()": 1e39})js"),
                  kP + "instances[0].expressions.?this.zor_x_units_F(): the number is out of the "
                       "range of a 32-bit float"},
        ErrorCase{"ExpressionWithoutType", p1With(R"js("expressions": {"?this.size()": 3})js"),
                  kP + "instances[0].expressions.?this.size(): the method name does not tell "
                       "the result type (_F, _S, _B, _CI, _mS, _mCI); write {\"type\": ..., "
                       "\"value\": ...}"},
        ErrorCase{"ExpressionValueOfWrongType",
                  p1With(R"js("expressions": {"?this.zor_x_units_F()": "2"})js"),
                  kP + "instances[0].expressions.?this.zor_x_units_F(): expected a number, "
                       "found string"},
        ErrorCase{"UnknownValueType",
                  baseWith(R"js("zor_d_crad": "date")js", R"js("zor_d_crad": "day")js"),
                  "s.json: productBase.attributes.zor_d_crad: unknown value type \"day\" "
                  "(boolean, float, string, date, instance, multiString, multiInstance)"},
        ErrorCase{
            "UnknownParent",
            baseWith(R"js("ZOR_Product": {})js", R"js("ZOR_Product": {"parent": "ZOR_Base"})js"),
            "s.json: productBase.classes.ZOR_Product.parent: unknown class \"ZOR_Base\""},
        // The unknown class is two steps up from the first class: its
        // own child reports it.
        ErrorCase{"UnknownGrandparent",
                  baseWith(R"js("ZOR_Product": {}, "ZOR_Order_Attributes": {})js",
                           R"js("ZOR_Product": {"parent": "ZOR_Order_Attributes"},
                              "ZOR_Order_Attributes": {"parent": "ZOR_Base"})js"),
                  "s.json: productBase.classes.ZOR_Order_Attributes.parent: unknown class "
                  "\"ZOR_Base\""},
        ErrorCase{"ParentLoop",
                  baseWith(R"js("ZOR_Product": {}, "ZOR_Order_Attributes": {})js",
                           R"js("ZOR_Product": {"parent": "ZOR_Order_Attributes"},
                              "ZOR_Order_Attributes": {"parent": "ZOR_Product"})js"),
                  "s.json: productBase.classes.ZOR_Product.parent: the parents of class "
                  "\"ZOR_Product\" form a loop"},
        ErrorCase{"ReportLeavesFolder", R"js({"host": {"report": "a/../../x.ztv"}})js",
                  "s.json: host.report: the name must not leave the output folder (\"..\")"},
        ErrorCase{"ReportAbsolute", R"js({"host": {"report": "/tmp/x.ztv"}})js",
                  "s.json: host.report: the name must be relative to the output folder"},
        ErrorCase{"ModelFileInSubfolder", R"js({"modelFolder": {"files": {"a/b.NPC": ""}}})js",
                  "s.json: modelFolder.files.a/b.NPC: a file name must not hold \"/\""},
        ErrorCase{"ModelFileLineNotText", R"js({"modelFolder": {"files": {"ztvval.tst": [1]}}})js",
                  "s.json: modelFolder.files.ztvval.tst[0]: expected a string, found number"},
        ErrorCase{
            "ModelDirectoryTwice",
            R"js({"productBase": {"appData": {"ModelDirectory": "/m/"}}, "modelFolder": {}})js",
            "s.json: modelFolder: productBase.appData.ModelDirectory is set to the model "
            "folder; give one of the two"},
        ErrorCase{"IndexTodayWithoutIndex", R"js({"pinned": {"indexToday": 20250601}})js",
                  "s.json: pinned.indexToday: there is no productIndex to hold the date"},
        ErrorCase{"IndexOpenStatus", R"js({"productIndex": {"open": "broken"}})js",
                  "s.json: productIndex.open: expected \"ok\", \"versionError\" or a status "
                  "number"},
        ErrorCase{
            "IndexNegativeDate",
            R"js({"productIndex": {"products": {"2964-N30": {"dates": {"announce": -1}}}}})js",
            "s.json: productIndex.products.2964-N30.dates.announce: a date is YYYYMMDD or "
            "0, not a negative number"},
        ErrorCase{"IndexUnknownDateField",
                  R"js({"productIndex": {"products": {"2964-N30": {"features": {"3863":
                      {"dates": {"withdrawal": 20250101}}}}}}})js",
                  "s.json: productIndex.products.2964-N30.features.3863.dates.withdrawal: "
                  "unknown field"},
        ErrorCase{"BaseChangeState",
                  R"js({"baseChanges": {"r.ztv": [{"typeModel": "2964-N30", "features":
                      [{"code": "1750", "state": 256}]}]}})js",
                  "s.json: baseChanges.r.ztv[0].features[0].state: a state is a whole number "
                  "from 0 to 255"},
        ErrorCase{"BaseChangeWithoutTypeModel", R"js({"baseChanges": {"r.ztv": [{"state": 1}]}})js",
                  "s.json: baseChanges.r.ztv[0].typeModel: missing"},
        ErrorCase{"BaseChangeReportName", R"js({"baseChanges": {"": []}})js",
                  "s.json: baseChanges.: a report file name must not be empty"},
        ErrorCase{"PinnedNow", R"js({"pinned": {"now": "2025-06-01 25:00:00"}})js",
                  "s.json: pinned.now: \"2025-06-01 25:00:00\" is not a time of day"},
        ErrorCase{"LanguageTextNumber",
                  R"js({"languages": {"libraries": {"KD7EN_US": {"texts": {"10x": "a"}}}}})js",
                  "s.json: languages.libraries.KD7EN_US.texts.10x: a message number is a "
                  "decimal number of at most 32 bits"},
        ErrorCase{"NulInText", "{\"host\": {\"report\": \"a\\u0000b\"}}",
                  "s.json: host.report: a text must not hold a NUL character"},
        ErrorCase{"NumberBeyondDouble", R"js({"pinned": {"indexToday": 1e999}})js",
                  "s.json: line 1, column 27: the number 1e999 is out of the range of a 64-bit "
                  "float"},
        ErrorCase{"NegativeNumberBeyondDouble", "{\"productIndex\": {\"open\":\n  -2e400}}",
                  "s.json: line 2, column 3: the number -2e400 is out of the range of a 64-bit "
                  "float"},
        ErrorCase{
            "FieldGivenTwiceBeforeNumberBeyondDouble",
            R"js({"host": {"report": "a", "report": "b"}, "pinned": {"indexToday": 1e999}})js",
            "s.json: host.report: this field is given twice"},
        ErrorCase{"SubEntriesNestedTooDeep", nestedEntries(257),
                  kP + "productList[0]: the sub-entries are nested deeper than 256 levels"},
        ErrorCase{"SubEntriesNestedFarTooDeep", nestedEntries(100000),
                  kP + "productList[0]: the sub-entries are nested deeper than 256 levels"},
        // A NUL in a name the scenario chooses; the path shows it escaped.
        ErrorCase{"NulInClassName",
                  R"js({"productBase": {"classes": {"C": {}, "C\u0000x": {"parent": "C"}}}})js",
                  R"(s.json: productBase.classes.C\u0000x: a name must not hold a NUL character)"},
        ErrorCase{
            "NulInAttributeName", R"js({"productBase": {"attributes": {"a\u0000": "string"}}})js",
            R"(s.json: productBase.attributes.a\u0000: a name must not hold a NUL character)"},
        ErrorCase{"NulInAttributeValueName",
                  p1With(R"js("values": {"zor_s_model_name\u0000": "x"})js"),
                  kP + R"(instances[0].values.zor_s_model_name\u0000: a name must not hold a NUL )"
                       "character"},
        ErrorCase{"NulInExpressionText",
                  p1With(R"js("expressions": {"?this.zor_x_S(\u0000)": "x"})js"),
                  kP + R"(instances[0].expressions.?this.zor_x_S(\u0000): a name must not hold )"
                       "a NUL character"},
        ErrorCase{"NulInAppDataKey", R"js({"productBase": {"appData": {"Mo\u0000del": "x"}}})js",
                  R"(s.json: productBase.appData.Mo\u0000del: a name must not hold a NUL )"
                  "character"},
        ErrorCase{"NulInEntryFieldName",
                  baseWith(R"js("name": "2964-N30")js", R"js("fields": {"\u0000": "x"})js"),
                  kP + R"(productList[0].fields.\u0000: a name must not hold a NUL character)"},
        ErrorCase{"NulInProfileSection", R"js({"profile": {"S\u0000": {"n": "v"}}})js",
                  R"(s.json: profile.S\u0000: a name must not hold a NUL character)"},
        ErrorCase{"NulInProfileName", R"js({"profile": {"S": {"n\u0000": "v"}}})js",
                  R"(s.json: profile.S.n\u0000: a name must not hold a NUL character)"},
        ErrorCase{"NulInLibraryName",
                  R"js({"languages": {"libraries": {"KD7\u0000": {"missing": true}}}})js",
                  R"(s.json: languages.libraries.KD7\u0000: a name must not hold a NUL )"
                  "character"},
        ErrorCase{"NulInIndexProductKey",
                  R"js({"productIndex": {"products": {"2964\u0000": {}}}})js",
                  R"(s.json: productIndex.products.2964\u0000: a name must not hold a NUL )"
                  "character"},
        ErrorCase{"NulInFileNameKeepsTheWholeMessage",
                  R"js({"reportFolder": {"files": {"x\u0000y": "a"}}})js",
                  R"(s.json: reportFolder.files.x\u0000y: a name must not hold a NUL character)"},
        ErrorCase{"ControlCharactersInPathEscaped", R"js({"host": {"re\tp\u001fo\u007frt": 1}})js",
                  R"(s.json: host.re\u0009p\u001fo\u007frt: unknown field)"},
        ErrorCase{"NulInDuplicatePath", R"js({"profile": {"\u0000": {}, "\u0000": {}}})js",
                  R"(s.json: profile.\u0000: this field is given twice)"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

TEST(ScenarioParserTest, SyntaxErrorNamesLineAndColumn) {
  EXPECT_THAT(errorOf("{\n  \"host\": {\n    \"report\": \"a.ztv\",\n  }\n}"),
              StartsWith("s.json: line 4, column 3: syntax error"));
  // An empty text has no character to point at and is reported at the very first position.
  EXPECT_THAT(errorOf(""), StartsWith("s.json: line 1, column 1: syntax error"));
}

TEST(ScenarioParserTest, BaseScenarioParses) {
  // The rows built from kBase depend on this. If the base itself were invalid, they could report
  // its fault instead of the one they put in.
  EXPECT_EQ(errorOf(kBase), "no error");
}

TEST(ScenarioParserTest, LargeObjectKeepsEveryMemberInOrder) {
  // The 40 generated settings and n40 are all different, so this is the valid counterpart of the
  // rows with a repeat in a large object. Looking for repeats must neither drop nor reorder
  // members.
  Scenario scenario = parseScenario(manySettingsThen(40, "n40"), "s.json");
  ASSERT_EQ(scenario.profile.size(), 41u);
  // The settings of a section land in one flat list, where position i has to hold the name n
  // followed by i.
  for (std::size_t i = 0; i < scenario.profile.size(); ++i)
    EXPECT_EQ(scenario.profile[i].name, "n" + std::to_string(i));
}

TEST(ScenarioParserTest, SubEntriesNestTo256Levels) {
  // The deepest nesting that is allowed; the table holds the first refused depth, 257. Together
  // they fix the limit from both sides.
  Scenario scenario = parseScenario(nestedEntries(256), "s.json");
  int levels = 0;
  // Follows the first sub-entry down from the single top entry and counts the steps. The innermost
  // entry is empty and ends the loop, so the top entry itself is not counted and 256 steps mean
  // 256 levels below it.
  for (const EntrySpec* entry = &scenario.proposed->productList.at(0); !entry->subEntries.empty();
       entry = &entry->subEntries.at(0))
    ++levels;
  EXPECT_EQ(levels, 256);
}

TEST(ScenarioParserTest, InstancesTakeClassDefaultsNearestFirst) {
  Scenario scenario = parseScenario(R"js({
    "productBase": {
      "classes": {
        "ZOR_Feature": {"parent": "ZOR_Base",
                        "values": {"zor_s_plant_name": "FEAT"},
                        "expressions": {"?this.zor_defer_eval_in_ZTV_B()": true}},
        "ZOR_Base": {"values": {"zor_s_plant_name": "BASE", "zor_b_do_not_netout_B": false},
                     "expressions": {"?this.zor_instance_type_S()": "I"}}
      },
      "attributes": {"zor_s_plant_name": "string", "zor_b_do_not_netout_B": "boolean"}
    },
    "systems": {"proposed": {"instances": [
      {"id": "f1", "class": "ZOR_Feature", "expressions": {"?this.zor_instance_type_S()": null}}
    ]}}
  })js",
                                    "s.json");
  // Fatal on purpose: the next line dereferences the proposed system, which is absent when the
  // scenario does not give one.
  ASSERT_TRUE(scenario.proposed);
  const InstanceSpec& f1 = scenario.proposed->instances.at(0);
  // f1 gives no values of its own. ZOR_Feature, its class, supplies FEAT first, then the parent
  // ZOR_Base adds what is still absent. The BASE plant name is hidden by FEAT, so two values
  // remain out of three, with those of the nearer class in front.
  ASSERT_EQ(f1.values.size(), 2u);
  EXPECT_EQ(f1.values[0].name, "zor_s_plant_name");
  EXPECT_EQ(f1.values[0].value->text, "FEAT");
  EXPECT_EQ(f1.values[1].name, "zor_b_do_not_netout_B");
  EXPECT_FALSE(f1.values[1].value->boolean);
  // The null of f1 takes a place in the list although it has no value. If it were dropped while
  // merging, the "I" of ZOR_Base would come back as a default. The second place goes to the
  // expression that ZOR_Feature supplies.
  ASSERT_EQ(f1.expressions.size(), 2u);
  // The instance's own null wins over the default and means "no value".
  EXPECT_EQ(f1.expressions[0].name, "?this.zor_instance_type_S()");
  EXPECT_FALSE(f1.expressions[0].value);
  // The type comes from the _B at the end of the method name, before the parentheses; expressions
  // are not declared anywhere.
  EXPECT_EQ(f1.expressions[1].value->type, ValueType::Boolean);
  EXPECT_TRUE(f1.expressions[1].value->boolean);
}

TEST(ScenarioParserTest, ValueTypesFollowDeclarationSuffixOrTypedForm) {
  Scenario scenario = parseScenario(R"js({
    "productBase": {"classes": {"C": {}},
                    "attributes": {"zor_d_crad": "date", "zor_ms_comments": "multiString"}},
    "systems": {"installed": {"instances": [
      {"id": "e", "class": "C",
       "values": {"zor_d_crad": "2024-01-15 08:30:00",
                  "zor_ms_comments": {"type": "string", "value": "one text"}},
       "expressions": {"?this.find_counterpart_in_base_CI()": "e",
                       "?this.zor_get_x(\"  A\")": {"type": "float", "value": 2.5}}}
    ]}}
  })js",
                                    "s.json");
  const InstanceSpec& e = scenario.installed->instances.at(0);
  // Type by declaration: the JSON value is just a string, and the attribute's declared type makes
  // it a date. The time of day is optional in that form and is kept when given.
  EXPECT_EQ(e.values[0].value->type, ValueType::Date);
  EXPECT_EQ(e.values[0].value->date.year, 2024);
  EXPECT_EQ(e.values[0].value->date.minute, 30);
  // The typed form overrides the declaration. zor_ms_comments is declared as multiString, yet this
  // instance holds a single string.
  EXPECT_EQ(e.values[1].value->type, ValueType::String);
  // Type by suffix: _CI marks one instance. The value stays the id as text at this stage and is
  // not yet a handle; the id may even be that of the instance holding the expression.
  EXPECT_EQ(e.expressions[0].value->type, ValueType::Instance);
  EXPECT_EQ(e.expressions[0].value->text, "e");
  // The name is kept to the letter, including both spaces inside the quotes. It ends in none of
  // the known suffixes, so without the typed form the parser would refuse it.
  EXPECT_EQ(e.expressions[1].name, "?this.zor_get_x(\"  A\")");
  EXPECT_EQ(e.expressions[1].value->number, 2.5);
}

TEST(ScenarioParserTest, FilesOptionsAndPins) {
  Scenario scenario = parseScenario(R"js({
    "modelFolder": {"files": {"ztvval.tst": ["2964-N30 A20150114", "; end"], "A.NPC": "raw"}},
    "host": {"doValidation": true, "additionalInformationForBaseEdit": 7},
    "pinned": {"user": null, "shortDate": "dd.MM.yyyy"}
  })js",
                                    "s.json");
  ASSERT_EQ(scenario.modelFiles.size(), 2u);
  // A list of lines gets a newline after each line, the last one included. Content given as a
  // string stays as it is, so "raw" below has none.
  EXPECT_EQ(scenario.modelFiles[0].content, "2964-N30 A20150114\n; end\n");
  EXPECT_EQ(scenario.modelFiles[1].content, "raw");
  // The host object is present but has no report, so the default name applies.
  EXPECT_EQ(scenario.host.report, "report.ztv");
  // Host options are numbers in the parsed form: true becomes 1, and a number such as the 7 below
  // is kept.
  EXPECT_EQ(scenario.host.doValidation, 1);
  EXPECT_EQ(scenario.host.additionalInformationForBaseEdit, 7);
  // A pin has three states. A null is pinned without a value, which the loader turns into a
  // failing call; a text is pinned with that value; a setting left out, like dateSeparator, is not
  // pinned at all. Testing the value alone would confuse the first state with the last.
  EXPECT_TRUE(scenario.pinned.user.pinned);
  EXPECT_FALSE(scenario.pinned.user.value);
  EXPECT_EQ(scenario.pinned.shortDate.value, "dd.MM.yyyy");
  EXPECT_FALSE(scenario.pinned.dateSeparator.pinned);
}

TEST(ScenarioParserTest, UnreadableFileIsAScenarioError) {
  testing::TempDir dir;
  std::string missing = dir.file("missing.json");
  // The reason after the path is the system's own text for a missing file.
  EXPECT_EQ(errorOfFile(missing), missing + ": cannot open: No such file or directory");
  // A folder needs its own message because on Linux opening one for reading can succeed, and only
  // the read fails.
  EXPECT_EQ(errorOfFile(dir.path().string()),
            dir.path().string() + ": cannot read: it is a folder");
}

}  // namespace
}  // namespace zentrova::scenario
