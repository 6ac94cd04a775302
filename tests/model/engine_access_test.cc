/*
 * Fills the engine with a small product base and checks how EngineAccess and the two list
 * iterators turn its answers into values, result codes and log lines. The fixture's helpers attach
 * attributes to the one server, hand out a shared EngineAccess and return the newly written log
 * text. The larger tests run a table of cases and compare result, output and new log lines for
 * each. Engine contents and open handle counts are shared by the whole process, so the fixture
 * resets the engine around each test and checks the counts after it.
 */
#include "model/engine_access.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/generator_log.h"
#include "qtrfuncs/qtrfuncs_fill.h"
#include "sbeng/sbeng_fill.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using sbeng::Value;

int hostErrorCalls = 0;
void hostErrorCallback(uint32_t, uint32_t) {
  ++hostErrorCalls;
}

sb_ErrorFunc currentCallback() {
  sb_ErrorFunc callback = nullptr;
  sb_GetAPIErrorFunc(&callback);
  return callback;
}

// A product base with a small class tree, one system and a server instance;
// every test must leave no value handle or iterator open.
class EngineAccessTest : public ::testing::Test {
 protected:
  // The resets come first because the engine's contents outlive a fixture object. After that the
  // order follows the ids: the base is needed for the classes and the system, and the system and
  // classes for the instances.
  EngineAccessTest() {
    sbeng::reset();
    qtrfuncs::reset();
    hostErrorCalls = 0;
    log_.setBaseName("access");
    base_ = sbeng::addProductBase();
    machine_ = sbeng::addClass(base_, "Machine");
    server_ = sbeng::addClass(base_, "Server", machine_);
    rack_ = sbeng::addClass(base_, "Rack");
    frame_ = sbeng::addClass(base_, "Frame");
    system_ = sbeng::addSystem(base_, "Proposed system");
    server1_ = sbeng::addInstance(system_, server_, "Server one", "PN1");
    // One server, two racks and no frame give the singleInstance() test its three counts: exactly
    // one, too many and none.
    rack1_ = sbeng::addInstance(system_, rack_, "Rack one", "PN2");
    rack2_ = sbeng::addInstance(system_, rack_, "Rack two", "PN3");
  }
  ~EngineAccessTest() override {
    sbeng::reset();
    qtrfuncs::reset();
  }
  void TearDown() override {
    // Destroys the shared object before counting, so that nothing it might hold is taken for a
    // leak. Iterators local to a test body are already gone, as TearDown() runs after the body.
    access_.reset();
    EXPECT_EQ(sbeng::openValueCount(), 0) << "a value handle leaked";
    EXPECT_EQ(sbeng::openIteratorCount(), 0) << "an iterator leaked";
  }

  // Made on first use and kept until TearDown(). A test that depends on which objects are alive,
  // such as ErrorCallbackIsSilencedAndRestored, has to stay away from it, as the shared object
  // would be one more in the chain of callbacks.
  EngineAccess& access() {
    if (!access_)
      access_.emplace(system_, &log_);
    return *access_;
  }
  // An attribute of the product base, with the value on the server when given.
  uint32_t attribute(const std::string& name, std::optional<Value> value = std::nullopt) {
    uint32_t id = sbeng::addAttribute(base_, name);
    if (value) {
      EXPECT_TRUE(sbeng::setValue(server1_, id, *value));
    }
    return id;
  }
  std::string logText() { return testing::readFile("access.log"); }
  // The log lines written since the last call.
  std::string newLogLines() {
    std::string all = logText();
    // substr() throws when its start lies past the end, so the start is limited to the current
    // size. With 40 characters seen and 65 in the file, the last 25 are returned.
    std::string added = all.substr(std::min(seen_, all.size()));
    seen_ = all.size();
    return added;
  }
  // Gives the engine's text for its latest failure, so it has to be read before another engine
  // call fails.
  std::string engineError() {
    std::string text;
    access().lastError(text);
    return text;
  }

  // Members are destroyed from the bottom up: access_ goes before the log_ it points to, and log_
  // before dir_. Keep this order when adding members.
  testing::TempDir dir_;
  GeneratorLog log_;
  uint32_t base_ = 0, machine_ = 0, server_ = 0, rack_ = 0, frame_ = 0, system_ = 0;
  uint32_t server1_ = 0, rack1_ = 0, rack2_ = 0;
  std::optional<EngineAccess> access_;
  std::size_t seen_ = 0;
};

// Each typed reader in each situation: the result code, the value (or the
// reader's initial result) and the log lines, which carry the engine's own
// text.
TEST_F(EngineAccessTest, TypedReadersGiveTheValueOrTheInitialResultAndReportWhenAsked) {
  using Read = std::function<int32_t(EngineAccess&, uint32_t id, bool report, std::string& shown)>;
  struct Reader {
    const char* name;
    Read read;
    Value good;
    std::string goodText;
    Value wrongType;
    std::string initialText;
  };
  const std::vector<Reader> readers = {
      {"float",
       [&](EngineAccess& a, uint32_t id, bool report, std::string& shown) {
         // Starts away from 0, so that a failing read which left its output alone would show up.
         // Boolean and string below start at true and "old" for the same reason.
         float f = 7.0f;
         int32_t r = a.getFloat(server1_, id, f, report);
         shown = std::to_string(f);
         return r;
       },
       Value::ofFloat(2.5f), std::to_string(2.5f), Value::ofString("2.5"), std::to_string(0.0f)},
      {"boolean",
       [&](EngineAccess& a, uint32_t id, bool report, std::string& shown) {
         bool b = true;
         int32_t r = a.getBoolean(server1_, id, b, report);
         shown = b ? "true" : "false";
         return r;
       },
       Value::ofBoolean(true), "true", Value::ofFloat(1.0f), "false"},
      {"string",
       [&](EngineAccess& a, uint32_t id, bool report, std::string& shown) {
         shown = "old";
         return a.getString(server1_, id, shown, report);
       },
       Value::ofString("abc"), "abc", Value::ofBoolean(true), ""},
      {"date",
       [&](EngineAccess& a, uint32_t id, bool report, std::string& shown) {
         CalendarDate date{1999, 1, 2};  // left as it was on failure
         int32_t r = a.getDate(server1_, id, date, report);
         shown = date.text();
         return r;
       },
       Value::ofDate(2025, 6, 1), "20250601", Value::ofString("20250601"), "19990102"},
  };
  enum Situation { kValue, kNoValue, kWrongType, kIdZero };
  struct Case {
    const char* what;
    Situation situation;
    bool report;
    int32_t result;
    bool logged;
  };
  // The report flag decides about the log line, not about the result. Id 0 is the exception: it
  // gives no line even with report set, so an attribute whose lookup failed and was logged does
  // not cost a second one.
  const Case cases[] = {
      {"value", kValue, true, 1, false},
      {"no value, report", kNoValue, true, 0, true},
      {"no value, quiet", kNoValue, false, 0, false},
      {"wrong type, report", kWrongType, true, 0, true},
      {"wrong type, quiet", kWrongType, false, 0, false},
      {"id 0, report", kIdZero, true, 0, false},
  };
  int n = 0;
  for (const Reader& reader : readers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(reader.name) + ": " + c.what);
      // A fresh name for each pair of reader and case, zor_attr_0 to zor_attr_23 for 4 readers and
      // 6 cases, so a value set earlier cannot be read by a later case.
      std::string name = "zor_attr_" + std::to_string(n++);
      uint32_t id = 0;
      if (c.situation == kValue)
        id = attribute(name, reader.good);
      else if (c.situation == kWrongType)
        id = attribute(name, reader.wrongType);
      else if (c.situation == kNoValue)
        id = attribute(name);
      int32_t errorsBefore = log_.errorCount();
      std::string shown;
      EXPECT_EQ(reader.read(access(), id, c.report, shown), c.result);
      EXPECT_EQ(shown, c.result == 1 ? reader.goodText : reader.initialText);
      EXPECT_EQ(newLogLines(), c.logged ? "ERROR: " + engineError() + "\n" : "");
      EXPECT_EQ(log_.errorCount() - errorsBefore, c.logged ? 1 : 0);
      // Checked inside the loop so that a leak is named by the trace of its case, which the count
      // in TearDown() cannot do.
      EXPECT_EQ(sbeng::openValueCount(), 0);
    }
  }
}

// A value the engine hands out without a real calendar date leaves the date.
TEST_F(EngineAccessTest, GetDateKeepsTheDateWhenTheEngineGivesNoRealDate) {
  uint32_t id = attribute("zor_crad", Value::ofDate(0, 0, 0));
  CalendarDate date{2024, 2, 29};
  EXPECT_EQ(access().getDate(server1_, id, date, true), 0);
  EXPECT_EQ(date, (CalendarDate{2024, 2, 29}));
  EXPECT_EQ(logText(), "ERROR: Not a valid date: 0-0-0\n");
}

TEST_F(EngineAccessTest, SetDateWritesThroughAndAlwaysReportsAFailure) {
  uint32_t id = attribute("zor_crad", Value::ofDate(2024, 1, 1));
  Value stored = Value::ofDate(2024, 1, 1);
  // An hour of 13 in the stored value makes it visible below that setDate() writes the time as
  // 0:00:00 instead of keeping the old one.
  stored.date.hour = 13;
  sbeng::setValue(server1_, id, stored);
  EXPECT_EQ(access().setDate(server1_, id, CalendarDate{2025, 6, 1}), 1);
  CalendarDate read;
  EXPECT_EQ(access().getDate(server1_, id, read, true), 1);
  EXPECT_EQ(read, (CalendarDate{2025, 6, 1}));
  EXPECT_EQ(sbeng::value(server1_, id)->date, (sbeng::DateTime{2025, 6, 1, 0, 0, 0}));
  EXPECT_EQ(newLogLines(), "");

  EXPECT_EQ(access().setDate(server1_, id, CalendarDate{2025, 2, 30}), 0);  // engine refuses
  EXPECT_EQ(newLogLines(), "ERROR: " + engineError() + "\n");
  // An attribute that is defined but has no value cannot be written either. The failure is logged
  // although setDate() has no report flag to ask for it.
  uint32_t empty = attribute("zor_no_date");
  EXPECT_EQ(access().setDate(server1_, empty, CalendarDate{2025, 6, 1}), 0);
  EXPECT_EQ(newLogLines(), "ERROR: " + engineError() + "\n");
  EXPECT_EQ(access().setDate(server1_, 0, CalendarDate{2025, 6, 1}), 0);
  EXPECT_EQ(newLogLines(), "");
  EXPECT_EQ(log_.errorCount(), 2);
}

// The by-name readers and the two that the configured system offers: a
// missing attribute costs exactly one line, except for readString.
TEST_F(EngineAccessTest, ByNameReadersReportAMissingAttributeOnce) {
  attribute("zor_b", Value::ofBoolean(true));
  attribute("zor_s", Value::ofString("text"));
  attribute("zor_b_empty");
  attribute("zor_s_empty");
  struct Case {
    const char* what;
    std::function<int32_t(EngineAccess&, std::string&)> read;
    int32_t result;
    std::string value;
    int lines;
  };
  auto boolean = [](bool b) { return std::string(b ? "1" : "0"); };
  const Case cases[] = {
      {"readString, missing attribute",
       [&](EngineAccess& a, std::string& v) { return a.readString(server1_, "zor_missing", v); }, 0,
       "", 0},
      {"readString, no value",
       [&](EngineAccess& a, std::string& v) { return a.readString(server1_, "zor_s_empty", v); }, 0,
       "", 1},
      {"readString, value",
       [&](EngineAccess& a, std::string& v) { return a.readString(server1_, "zor_s", v); }, 1,
       "text", 0},
      {"readBoolean, missing attribute",
       [&](EngineAccess& a, std::string& v) {
         // Starts at true so that the "0" expected on failure proves the output was set to false;
         // the case that reads a true value starts at false for the same reason.
         bool b = true;
         int32_t r = a.readBoolean(server1_, "zor_missing", b);
         v = boolean(b);
         return r;
       },
       0, "0", 1},
      {"readBoolean, no value",
       [&](EngineAccess& a, std::string& v) {
         bool b = true;
         int32_t r = a.readBoolean(server1_, "zor_b_empty", b);
         v = boolean(b);
         return r;
       },
       0, "0", 1},
      {"readBoolean, value",
       [&](EngineAccess& a, std::string& v) {
         bool b = false;
         int32_t r = a.readBoolean(server1_, "zor_b", b);
         v = boolean(b);
         return r;
       },
       1, "1", 0},
      {"getStringByName quiet, missing attribute",
       [&](EngineAccess& a, std::string& v) {
         // The false here silences a missing value, not a missing name: the lookup by name still
         // writes its line. The next case, with a defined but empty attribute, stays silent.
         return a.getStringByName(server1_, "zor_missing", v, false);
       },
       0, "", 1},
      {"getStringByName quiet, no value",
       [&](EngineAccess& a, std::string& v) {
         return a.getStringByName(server1_, "zor_s_empty", v, false);
       },
       0, "", 0},
      {"getBooleanByName quiet, missing attribute",
       [&](EngineAccess& a, std::string& v) {
         bool b = true;
         int32_t r = a.getBooleanByName(server1_, "zor_missing", b, false);
         v = boolean(b);
         return r;
       },
       0, "0", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t errorsBefore = log_.errorCount();
    std::string value = "old";
    EXPECT_EQ(c.read(access(), value), c.result);
    EXPECT_EQ(value, c.value);
    std::string expected = c.lines == 1 ? "ERROR: " + engineError() + "\n" : "";
    EXPECT_EQ(newLogLines(), expected);
    EXPECT_EQ(log_.errorCount() - errorsBefore, c.lines);
  }
  EXPECT_EQ(engineError(), "Attribute 'zor_missing' is not defined");
}

TEST_F(EngineAccessTest, AttributeIdReportsAnUnknownNameOnlyWhenAsked) {
  uint32_t known = attribute("zor_known");
  uint32_t id = 99;
  EXPECT_EQ(access().attributeId("zor_known", id, true), 1);
  EXPECT_EQ(id, known);
  EXPECT_EQ(access().attributeId("zor_unknown", id, false), 0);
  // A failed lookup overwrites the old id with 0, which the value readers answer with 0 and no log
  // line.
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(logText(), "");
  EXPECT_EQ(access().attributeId("zor_unknown", id, true), 0);
  EXPECT_EQ(logText(), "ERROR: Attribute 'zor_unknown' is not defined\n");
}

TEST_F(EngineAccessTest, MultiStringReadersAppendEveryElementWithALineEnd) {
  uint32_t id = attribute("zor_codes_mS", Value::ofStrings({"a", "b"}));
  uint32_t none = attribute("zor_none_mS");
  // Starts with a line of its own to show that elements are added after it; the by-name call then
  // adds "a" and "b" once more.
  std::string text = "x\n";
  EXPECT_EQ(access().getMultiString(server1_, id, text), 1);
  EXPECT_EQ(text, "x\na\nb\n");
  EXPECT_EQ(access().getMultiStringByName(server1_, "zor_codes_mS", text), 1);
  EXPECT_EQ(text, "x\na\nb\na\nb\n");
  // This reader clears the text first, so the five lines collected so far give way to two.
  EXPECT_EQ(access().getMultiStringOrEmpty(server1_, id, text), 1);
  EXPECT_EQ(text, "a\nb\n");

  // Never reported, and the text stays as it was.
  EXPECT_EQ(access().getMultiString(server1_, none, text), 0);
  EXPECT_EQ(access().getMultiString(server1_, 0, text), 0);
  uint32_t single = attribute("zor_single_S", Value::ofString("one"));
  EXPECT_EQ(access().getMultiString(server1_, single, text), 0);  // not a list
  EXPECT_EQ(text, "a\nb\n");
  EXPECT_EQ(access().getMultiStringOrEmpty(server1_, none, text), 0);
  EXPECT_EQ(text, "");
  EXPECT_EQ(logText(), "");
}

TEST_F(EngineAccessTest, TextsLongerThanTheBufferArriveCutAndTerminated) {
  // Must be longer than both kTextBufferSize and kElementSize allow, or nothing would be cut.
  const std::string longText(3000, 'q');
  // One place in the buffer goes to the terminating null character, hence the size minus 1.
  const std::string cut(EngineAccess::kTextBufferSize - 1, 'q');
  uint32_t id = attribute("zor_long_S", Value::ofString(longText));
  uint32_t list = attribute("zor_long_mS", Value::ofStrings({longText, "z"}));
  std::string text;
  EXPECT_EQ(access().getString(server1_, id, text, true), 1);
  EXPECT_EQ(text, cut);
  text.clear();
  EXPECT_EQ(access().getMultiString(server1_, list, text), 1);
  EXPECT_EQ(text, cut + "\nz\n");
  sbeng::setExpression(server1_, "?this.zor_long_S()", Value::ofString(longText));
  EXPECT_EQ(access().evalString(server1_, "?this.zor_long_S()"), cut);

  sbeng::setExpression(server1_, "?this.zor_long_mS()", Value::ofStrings({longText, "z"}));
  MultiStringIterator elements(access().evaluate(server1_, "?this.zor_long_mS()"));
  std::string element;
  EXPECT_EQ(elements.first(element), 1);
  EXPECT_EQ(element, std::string(MultiStringIterator::kElementSize - 1, 'q'));
  EXPECT_EQ(elements.next(element), 1);
  EXPECT_EQ(element, "z");
}

TEST_F(EngineAccessTest, SystemDescriptionAndProductBase) {
  EXPECT_EQ(access().productBase(), base_);
  std::string text;
  EXPECT_EQ(access().systemDescription(text), 1);
  EXPECT_EQ(text, "Proposed system");

  // No system has the id 4711, so product base and description come back as 0 and an empty text,
  // with the old "Proposed system" overwritten.
  EngineAccess unknown(4711, &log_);
  EXPECT_EQ(unknown.productBase(), 0u);
  EXPECT_EQ(unknown.systemDescription(text), 0);
  EXPECT_EQ(text, "");
}

TEST_F(EngineAccessTest, SingleInstanceLogsEveryCaseButExactlyOne) {
  struct Case {
    const char* className;
    uint32_t instance;
    int32_t result;
    std::string log;
  };
  // A result of 1 does not mean that an instance was found: none, too many and an unknown class
  // give 1 as well, with a log line. A caller has to check instance against 0.
  const Case cases[] = {
      {"Server", server1_, 1, ""},
      {"Machine", server1_, 1, ""},  // instances of derived classes count
      {"Rack", 0, 1, "ERROR: More than 1 instance of class Rack.\n"},
      {"Frame", 0, 1, "ERROR: There are no instances of class Frame.\n"},
      {"Nothing", 0, 1, "ERROR: Class Nothing not found in product base.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    uint32_t instance = 12345;
    EXPECT_EQ(access().singleInstance(c.className, instance), c.result);
    EXPECT_EQ(instance, c.instance);
    EXPECT_EQ(newLogLines(), c.log);
    EXPECT_EQ(sbeng::openIteratorCount(), 0);
  }
  // Without a product base the class lookup fails: no line.
  EngineAccess unknown(4711, &log_);
  uint32_t instance = 12345;
  EXPECT_EQ(unknown.singleInstance("Server", instance), 0);
  EXPECT_EQ(instance, 0u);
  EXPECT_EQ(newLogLines(), "");
}

TEST_F(EngineAccessTest, IsKindOfWalksTheParents) {
  // Two steps below Machine, so the first case can succeed only by walking past the direct parent.
  uint32_t bigServer = sbeng::addClass(base_, "BigServer", server_);
  struct Case {
    uint32_t ancestor, classId;
    int32_t result;
  };
  // A class counts as its own ancestor, and the relation runs one way: machine_ is no kind of
  // bigServer. The unknown id 4711 and the id 0 give 0; the pair of two zeros shows that equal ids
  // are not enough.
  const Case cases[] = {
      {machine_, bigServer, 1},  {server_, bigServer, 1},
      {bigServer, bigServer, 1}, {rack_, bigServer, 0},
      {bigServer, machine_, 0},  {machine_, 4711, 0},
      {0, bigServer, 0},         {0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(access().isKindOf(c.ancestor, c.classId), c.result)
        << c.ancestor << " of " << c.classId;
  EXPECT_EQ(logText(), "");
}

TEST_F(EngineAccessTest, EvalBooleanOfAnUnknownExpressionLogsALineAndAnEmptyLine) {
  EXPECT_FALSE(access().evalBoolean(server1_, "?this.zor_unknown_B()"));
  // Two line ends close this message where others have one; it still counts as a single error, as
  // the next check shows.
  EXPECT_EQ(logText(),
            "ERROR: Did not get a value_attribute_id for expresssion '?this.zor_unknown_B()'\n\n");
  EXPECT_EQ(log_.errorCount(), 1);
}

TEST_F(EngineAccessTest, EvalReadersGiveTheResultOrTheirEmptyValueSilently) {
  sbeng::setExpression(server1_, "?this.zor_yes_B()", Value::ofBoolean(true));
  sbeng::setExpression(server1_, "?this.zor_no_B()", Value::ofBoolean(false));
  sbeng::setExpression(server1_, "?this.zor_text_B()", Value::ofString("yes"));
  sbeng::setExpression(server1_, "?this.zor_n_F()", Value::ofFloat(3.5f));
  sbeng::setExpression(server1_, "?this.zor_t_S()", Value::ofString("text"));
  sbeng::setExpression(server1_, "?this.zor_rack_CI()", Value::ofInstance(rack1_));
  EngineAccess& a = access();
  EXPECT_TRUE(a.evalBoolean(server1_, "?this.zor_yes_B()"));
  EXPECT_FALSE(a.evalBoolean(server1_, "?this.zor_no_B()"));
  EXPECT_FALSE(a.evalBoolean(server1_, "?this.zor_text_B()"));  // not a boolean
  EXPECT_EQ(a.evalFloat(server1_, "?this.zor_n_F()"), 3.5f);
  EXPECT_EQ(a.evalString(server1_, "?this.zor_t_S()"), "text");
  EXPECT_EQ(a.evalInstance(server1_, "?this.zor_rack_CI()"), rack1_);
  // No result, or a result of another type.
  EXPECT_EQ(a.evalFloat(server1_, "?this.zor_x_F()"), 0.0f);
  // No expression was set for the zor_x names, yet these readers stay silent, where evalBoolean()
  // writes a line for an unknown one.
  EXPECT_EQ(a.evalString(server1_, "?this.zor_x_S()"), "");
  EXPECT_EQ(a.evalInstance(server1_, "?this.zor_x_CI()"), 0u);
  // From here the expressions exist but hold another type. Nothing is converted: the float 3.5
  // does not turn into a text.
  EXPECT_EQ(a.evalFloat(server1_, "?this.zor_t_S()"), 0.0f);
  EXPECT_EQ(a.evalString(server1_, "?this.zor_n_F()"), "");
  EXPECT_EQ(a.evalInstance(server1_, "?this.zor_t_S()"), 0u);
  EXPECT_EQ(logText(), "");
  EXPECT_EQ(sbeng::openValueCount(), 0);
}

TEST_F(EngineAccessTest, MultiInstanceIteratorWalksAndRestarts) {
  sbeng::setExpression(server1_, "?this.zor_racks_mCI()", Value::ofInstances({rack1_, rack2_}));
  sbeng::setExpression(server1_, "?this.zor_codes_mS()", Value::ofStrings({"a"}));
  {
    // The object holds the evaluated value open for as long as it lives; the inner scope ends it
    // before the counts of 0 are checked.
    MultiInstanceIterator racks(access().evaluate(server1_, "?this.zor_racks_mCI()"));
    EXPECT_EQ(sbeng::openValueCount(), 1);
    uint32_t rack = 0;
    EXPECT_EQ(racks.next(rack), 0);  // not started
    ASSERT_EQ(racks.first(rack), 1);
    EXPECT_EQ(rack, rack1_);
    EXPECT_EQ(racks.next(rack), 1);
    EXPECT_EQ(rack, rack2_);
    EXPECT_EQ(racks.next(rack), 0);
    // Running off the end sets the output to 0, so the last rack is not left behind as if it were
    // current.
    EXPECT_EQ(rack, 0u);
    EXPECT_EQ(racks.first(rack), 1);  // the old iterator is freed
    EXPECT_EQ(rack, rack1_);
    EXPECT_EQ(sbeng::openIteratorCount(), 1);
  }
  EXPECT_EQ(sbeng::openValueCount(), 0);
  EXPECT_EQ(sbeng::openIteratorCount(), 0);

  uint32_t element = 7;
  MultiInstanceIterator nothing(access().evaluate(server1_, "?this.zor_none_mCI()"));
  EXPECT_EQ(nothing.first(element), 0);
  EXPECT_EQ(element, 0u);
  MultiInstanceIterator texts(access().evaluate(server1_, "?this.zor_codes_mS()"));
  EXPECT_EQ(texts.first(element), 0);  // a list of texts
  EXPECT_EQ(logText(), "");
}

TEST_F(EngineAccessTest, MultiStringIteratorGivesAnEmptyTextAtTheEnd) {
  sbeng::setExpression(server1_, "?this.zor_codes_mS()", Value::ofStrings({"a", "b"}));
  sbeng::setExpression(server1_, "?this.zor_empty_mS()", Value::ofStrings({}));
  MultiStringIterator codes(access().evaluate(server1_, "?this.zor_codes_mS()"));
  std::string code;
  ASSERT_EQ(codes.first(code), 1);
  EXPECT_EQ(code, "a");
  EXPECT_EQ(codes.next(code), 1);
  EXPECT_EQ(code, "b");
  EXPECT_EQ(codes.next(code), 0);
  EXPECT_EQ(code, "");
  EXPECT_EQ(codes.first(code), 1);
  EXPECT_EQ(code, "a");

  MultiStringIterator empty(access().evaluate(server1_, "?this.zor_empty_mS()"));
  code = "old";
  EXPECT_EQ(empty.first(code), 0);
  EXPECT_EQ(code, "");
  MultiStringIterator nothing(access().evaluate(server1_, "?this.zor_none_mS()"));
  EXPECT_EQ(nothing.first(code), 0);
}

TEST_F(EngineAccessTest, ReportErrorUsesTheEngineTextForAnEmptyText) {
  uint32_t id = 0;
  // With report false the lookup fails without a line but leaves its error in the engine, where
  // the report with the empty text picks it up.
  access().attributeId("zor_unknown", id, false);
  access().reportError("");
  access().reportError("Own text");
  EXPECT_EQ(logText(), "ERROR: Attribute 'zor_unknown' is not defined\nERROR: Own text\n");
  std::string text;
  // Reporting does not use up the engine's error: after two reports the code and text are still
  // there.
  EXPECT_EQ(access().lastError(text), SB_ERR_NOT_FOUND);
  EXPECT_EQ(text, "Attribute 'zor_unknown' is not defined");
}

// The host's callback is silenced while objects exist and comes back when
// they are destroyed in the reverse order of their construction.
TEST_F(EngineAccessTest, ErrorCallbackIsSilencedAndRestored) {
  sb_SetAPIErrorFunc(hostErrorCallback);
  uint32_t id = 0;
  {
    EngineAccess first(system_, &log_);
    EXPECT_EQ(currentCallback(), &ignoreEngineError);
    {
      EngineAccess second(system_, &log_);
      EXPECT_EQ(currentCallback(), &ignoreEngineError);
      second.attributeId("zor_unknown", id, false);
      first.attributeId("zor_unknown", id, false);
    }
    // The second object found ignoreEngineError when it was built and leaves that in place, not
    // the host's callback, because first is still alive.
    EXPECT_EQ(currentCallback(), &ignoreEngineError);
    first.attributeId("zor_unknown", id, false);
  }
  EXPECT_EQ(currentCallback(), &hostErrorCallback);
  EXPECT_EQ(hostErrorCalls, 0);
  // A direct engine call with no object left: the failing lookup reaches the host again, and the
  // counter goes from 0 to 1.
  sb_GetAttributeID(base_, "zor_unknown", &id);
  EXPECT_EQ(hostErrorCalls, 1);
}

TEST_F(EngineAccessTest, WithoutALogErrorsAreDropped) {
  // Both calls below write a line when there is a log, since two racks are too many and the
  // expression is unknown. Without one the results stay the same and nothing is written.
  EngineAccess quiet(system_, nullptr);
  uint32_t instance = 0;
  EXPECT_EQ(quiet.singleInstance("Rack", instance), 1);
  EXPECT_FALSE(quiet.evalBoolean(server1_, "?this.zor_unknown_B()"));
  EXPECT_EQ(logText(), "");
}

}  // namespace
}  // namespace zentrova
