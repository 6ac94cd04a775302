/*
 * Checks the sb calls that read a configuration model, which the fixture builds in memory through
 * the sbeng fill functions. Queries start from a product base, system or instance and hand out
 * value handles and iterators, which the caller frees with the matching call. A failing call
 * returns 0, stores a last error and runs the error callback if one is set. The model, the open
 * handle counts, the last error and the callback are shared by all the tests, so the model is
 * rebuilt for every test, and a handle left open fails the test that opened it.
 */
#include "sbeng/sbeng.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "sbeng/sbeng_fill.h"
#include "support/temp_dir.h"

namespace {

using sbeng::Value;

// Error callback calls seen by the tests.
struct CallbackCall {
  uint32_t code;
  uint32_t detail;
};
// The callback receives two numbers and no context, so it has to record into a global. SetUp
// empties it for the next test.
std::vector<CallbackCall> callbackCalls;
void recordError(uint32_t code, uint32_t detail) {
  callbackCalls.push_back({code, detail});
}

// Pass a code pointer to get the number as well. Reading does not clear the error, so it can be
// fetched twice, once for a check and once for its failure message.
std::string lastErrorText(int32_t* code = nullptr) {
  char buffer[2048];
  int32_t ignored = 0;
  sb_GetLastError(code != nullptr ? code : &ignored, buffer, sizeof buffer);
  return buffer;
}

class SbengTest : public ::testing::Test {
 protected:
  // The order matters: a class needs its parent's id, and an instance needs its system and class.
  // ZOR_Rack derives from ZOR_Product and that from ZOR_Base, while ZOR_Config_Env hangs directly
  // under ZOR_Base.
  void SetUp() override {
    sbeng::reset();
    callbackCalls.clear();
    base = sbeng::addProductBase();
    sbeng::setAppData(base, "ModelDirectory", "/models/demo/");
    root = sbeng::addClass(base, "ZOR_Base");
    product = sbeng::addClass(base, "ZOR_Product", root);
    rack = sbeng::addClass(base, "ZOR_Rack", product);
    env = sbeng::addClass(base, "ZOR_Config_Env", root);
    text = sbeng::addAttribute(base, "zor_s_text");
    date = sbeng::addAttribute(base, "zor_d_crad");
    system = sbeng::addSystem(base, "Proposed system");
    server = sbeng::addInstance(system, product, "Storage server", "PN-2107");
    frame = sbeng::addInstance(system, rack, "Rack frame", "PN-7014");
    config = sbeng::addInstance(system, env, "Environment", "");
  }
  void TearDown() override {
    // The counts have to be read before the reset. Every test therefore frees all it opens,
    // including what it opens through valueOf.
    EXPECT_EQ(sbeng::openValueCount(), 0) << "a value handle leaked";
    EXPECT_EQ(sbeng::openIteratorCount(), 0) << "an iterator leaked";
    sbeng::reset();
  }

  // The value handle of an instance's attribute; 0 when there is none.
  static uint32_t valueOf(uint32_t instance, uint32_t attributeId) {
    uint32_t value = 0;
    // The status is dropped on purpose: on failure the value is 0, and callers that care check for
    // that. A handle other than 0 belongs to the caller.
    sb_GetInstanceAttrValue(instance, attributeId, &value);
    return value;
  }

  // Ids handed out by the model. The instances server, frame and config belong to the classes
  // product, rack and env, in that order.
  uint32_t base = 0, root = 0, product = 0, rack = 0, env = 0;
  uint32_t text = 0, date = 0;
  uint32_t system = 0, server = 0, frame = 0, config = 0;
};

TEST_F(SbengTest, EachValueTypeReadsBackThroughItsGetterAndOnlyThroughIt) {
  // Each case: a stored value, its type code, and a check through the getter
  // of its type.
  struct Case {
    Value value;
    int32_t type;
    std::function<void(uint32_t)> check;
  };
  std::vector<Case> cases = {
      {Value::ofBoolean(true), SB_TYPE_BOOLEAN,
       [](uint32_t v) {
         int32_t b = 0;
         EXPECT_EQ(sb_GetAttrValueBoolean(v, &b), 1);
         EXPECT_EQ(b, 1);
       }},
      {Value::ofFloat(2.5f), SB_TYPE_FLOAT,
       [](uint32_t v) {
         float f = 0;
         EXPECT_EQ(sb_GetAttrValueFloat(v, &f), 1);
         EXPECT_EQ(f, 2.5f);
       }},
      {Value::ofString("free text"), SB_TYPE_STRING,
       [](uint32_t v) {
         char buffer[64];
         EXPECT_EQ(sb_GetAttrValueString(v, buffer, sizeof buffer), 1);
         EXPECT_STREQ(buffer, "free text");
       }},
      {Value::ofDateTime({2024, 2, 29, 13, 5, 9}), SB_TYPE_DATE,
       [](uint32_t v) {
         int32_t y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
         EXPECT_EQ(sb_GetAttrValueDate(v, &y, &m, &d, &h, &mi, &s), 1);
         EXPECT_EQ(std::vector<int32_t>({y, m, d, h, mi, s}),
                   std::vector<int32_t>({2024, 2, 29, 13, 5, 9}));
       }},
      {Value::ofInstance(42), SB_TYPE_INSTANCE,
       [](uint32_t v) {
         uint32_t i = 0;
         EXPECT_EQ(sb_GetAttrValueInstance(v, &i), 1);
         EXPECT_EQ(i, 42u);
       }},
      {Value::ofStrings({"first", "", "third"}), SB_TYPE_MULTI_STRING,
       [](uint32_t v) {
         uint32_t it = 0;
         ASSERT_EQ(sb_GetAttrValueMultiString(v, &it), 1);
         std::vector<std::string> texts;
         char buffer[16];
         // The return value ends the walk and not the text, because the empty second element is a
         // valid one.
         while (sb_NextStringVal(it, buffer, sizeof buffer) != 0)
           texts.push_back(buffer);
         EXPECT_EQ(texts, std::vector<std::string>({"first", "", "third"}));
         EXPECT_STREQ(buffer, "");  // the end clears the buffer
         sb_FreeIterator(it);
       }},
      {Value::ofInstances({7, 8}), SB_TYPE_MULTI_INSTANCE,
       [](uint32_t v) {
         uint32_t it = 0, count = 0, element = 99;
         ASSERT_EQ(sb_GetAttrValueMultiInstance(v, &it), 1);
         // Counting does not move the iterator: both elements are still delivered afterwards.
         EXPECT_EQ(sb_Count(it, &count), 1);
         EXPECT_EQ(count, 2u);
         std::vector<uint32_t> elements;
         while (sb_NextInternal(it, &element) != 0)
           elements.push_back(element);
         EXPECT_EQ(elements, std::vector<uint32_t>({7, 8}));
         EXPECT_EQ(element, 0u);
         sb_FreeIterator(it);
       }},
  };
  // One attribute takes all seven kinds of value in turn. The type belongs to the stored value and
  // is not fixed by the attribute.
  uint32_t attribute = sbeng::addAttribute(base, "zor_any");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(sbeng::setValue(server, attribute, c.value));
    uint32_t v = valueOf(server, attribute);
    ASSERT_NE(v, 0u);
    int32_t type = 0;
    EXPECT_EQ(sb_GetAttrValueType(v, &type), 1);
    EXPECT_EQ(type, c.type);
    c.check(v);

    // Every getter of another type fails with a type mismatch.
    int32_t b = 0, y = 0, m = 0, d = 0;
    float f = 0;
    uint32_t i = 0, it = 0;
    // Shared by all the getters below, which are expected to fail, so its content is of no
    // interest.
    char buffer[8] = "x";
    std::vector<std::pair<int32_t, std::function<int32_t()>>> getters = {
        {SB_TYPE_BOOLEAN, [&] { return sb_GetAttrValueBoolean(v, &b); }},
        {SB_TYPE_FLOAT, [&] { return sb_GetAttrValueFloat(v, &f); }},
        {SB_TYPE_STRING, [&] { return sb_GetAttrValueString(v, buffer, sizeof buffer); }},
        {SB_TYPE_DATE,
         [&] { return sb_GetAttrValueDate(v, &y, &m, &d, nullptr, nullptr, nullptr); }},
        {SB_TYPE_INSTANCE, [&] { return sb_GetAttrValueInstance(v, &i); }},
        {SB_TYPE_MULTI_STRING, [&] { return sb_GetAttrValueMultiString(v, &it); }},
        {SB_TYPE_MULTI_INSTANCE, [&] { return sb_GetAttrValueMultiInstance(v, &it); }},
    };
    // Runs the six getters that do not fit the stored type. Values are not converted, so a boolean
    // cannot be read as a float, for instance.
    for (const auto& [getterType, getter] : getters) {
      if (getterType == c.type)
        continue;
      int32_t code = 0;
      EXPECT_EQ(getter(), 0) << "getter of type " << getterType;
      EXPECT_NE(lastErrorText(&code).find("not a"), std::string::npos);
      EXPECT_EQ(code, SB_ERR_TYPE_MISMATCH);
    }
    // A refused multi-value getter must not hand out an iterator, for nobody would free it.
    EXPECT_EQ(it, 0u);
    EXPECT_EQ(sb_FreeAttrValue(v), 1);
  }
}

TEST_F(SbengTest, ValueHandlesFailClearlyForMissingValuesAndUnknownAttributes) {
  uint32_t otherBase = sbeng::addProductBase();
  // Has the same name as the fixture's attribute but belongs to another base, so its id must not
  // work for an instance of this one.
  uint32_t foreign = sbeng::addAttribute(otherBase, "zor_s_text");
  sbeng::setValue(server, text, Value::ofString("held"));
  struct Case {
    uint32_t instance, attributeId;
    int32_t code;
    const char* textPart;
  };
  // The error tells three situations apart: the attribute exists but holds nothing here, the id is
  // no attribute of this base, and the instance itself is unknown.
  for (const Case& c : std::vector<Case>{
           {config, text, SB_ERR_NO_VALUE, "has no value for attribute 'zor_s_text'"},
           {server, 0, SB_ERR_NOT_FOUND, "Attribute id 0 is not defined"},
           {server, 9999, SB_ERR_NOT_FOUND, "is not defined"},
           {server, foreign, SB_ERR_NOT_FOUND, "is not defined"},
           {server, server, SB_ERR_NOT_FOUND, "is not defined"},  // a handle of another kind
           {4711, text, SB_ERR_UNKNOWN_HANDLE, "Unknown instance 4711"},
       }) {
    // Set to 77 so that the 0 below shows the failing call cleared it.
    uint32_t value = 77;
    int32_t code = 0;
    EXPECT_EQ(sb_GetInstanceAttrValue(c.instance, c.attributeId, &value), 0);
    EXPECT_EQ(value, 0u);
    EXPECT_NE(lastErrorText(&code).find(c.textPart), std::string::npos) << lastErrorText();
    EXPECT_EQ(code, c.code);
  }
  // None of the failures may leave a handle open.
  EXPECT_EQ(sbeng::openValueCount(), 0);
}

TEST_F(SbengTest, AttributeIdsAreFoundByNameThroughTheProductBaseOrASystem) {
  uint32_t id = 0;
  EXPECT_EQ(sb_GetAttributeID(base, "zor_d_crad", &id), 1);
  EXPECT_EQ(id, date);
  // Cleared so that the lookup through the system has to deliver the id itself.
  id = 0;
  EXPECT_EQ(sb_GetAttributeID(system, "zor_s_text", &id), 1);
  EXPECT_EQ(id, text);
  EXPECT_EQ(sb_GetAttributeID(base, "zor_s_missing", &id), 0);
  EXPECT_EQ(id, 0u);
  EXPECT_EQ(lastErrorText(), "Attribute 'zor_s_missing' is not defined");
  EXPECT_EQ(sbeng::addAttribute(base, "zor_d_crad"), date);  // adding again keeps the id
}

TEST_F(SbengTest, SetDateChangesTheStoredAttribute) {
  // Dates made with ofDate equal those set with a time of 0:00:00, which the comparisons below
  // rely on.
  sbeng::setValue(config, date, Value::ofDate(2024, 1, 15));
  uint32_t v = valueOf(config, date);
  EXPECT_EQ(sb_SetAttrValueDate(v, 2025, 6, 1, 0, 0, 0), 1);
  EXPECT_EQ(sb_FreeAttrValue(v), 1);
  // Reads the model directly and not through the handle, which is already freed. The date was
  // written to the stored attribute and not to a copy in the handle.
  EXPECT_EQ(sbeng::value(config, date), Value::ofDate(2025, 6, 1));

  uint32_t fresh = valueOf(config, date);
  int32_t y = 0, m = 0, d = 0;
  EXPECT_EQ(sb_GetAttrValueDate(fresh, &y, &m, &d, nullptr, nullptr, nullptr), 1);
  // Folds the parts into one number: 2025 * 10000 + 6 * 100 + 1 is 20250601.
  EXPECT_EQ(y * 10000 + m * 100 + d, 20250601);

  // Impossible dates are refused and leave the attribute alone.
  for (auto [yy, mm, dd] : std::vector<std::tuple<int, int, int>>{
           {2025, 2, 29}, {2025, 13, 1}, {2025, 4, 31}, {0, 1, 1}, {2025, 1, 0}}) {
    EXPECT_EQ(sb_SetAttrValueDate(fresh, yy, mm, dd, 0, 0, 0), 0);
    // The date is a real leap day, so it is the hour 24 that gets refused. The same day at
    // 23:59:59 is accepted further down.
    EXPECT_EQ(sb_SetAttrValueDate(fresh, 2024, 2, 29, 24, 0, 0), 0);
  }
  EXPECT_EQ(sbeng::value(config, date), Value::ofDate(2025, 6, 1));
  EXPECT_EQ(sb_SetAttrValueDate(fresh, 2024, 2, 29, 23, 59, 59), 1);
  EXPECT_EQ(sb_FreeAttrValue(fresh), 1);

  // A date set on a text value is a type mismatch.
  sbeng::setValue(config, text, Value::ofString("20240101"));
  uint32_t textValue = valueOf(config, text);
  // The text looks like a date, but the type of the stored value decides and the text stays as it
  // was.
  EXPECT_EQ(sb_SetAttrValueDate(textValue, 2025, 6, 1, 0, 0, 0), 0);
  EXPECT_EQ(sbeng::value(config, text), Value::ofString("20240101"));
  sb_FreeAttrValue(textValue);
}

TEST_F(SbengTest, AValueHandleSeesChangesAndFailsOnceTheValueIsGone) {
  sbeng::setValue(server, text, Value::ofString("old"));
  // The handle refers to the attribute of the instance and holds no snapshot, so the change made
  // after this line is what it reads.
  uint32_t v = valueOf(server, text);
  sbeng::setValue(server, text, Value::ofString("new"));
  char buffer[16];
  EXPECT_EQ(sb_GetAttrValueString(v, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "new");
  EXPECT_TRUE(sbeng::clearValue(server, text));
  int32_t code = 0;
  EXPECT_EQ(sb_GetAttrValueString(v, buffer, sizeof buffer), 0);
  EXPECT_NE(lastErrorText(&code).find("no longer held"), std::string::npos);
  EXPECT_EQ(code, SB_ERR_NO_VALUE);
  // The handle outlives its value and still has to be freed.
  EXPECT_EQ(sb_FreeAttrValue(v), 1);
}

TEST_F(SbengTest, FreeingAndCountingHandlesShowsLeaks) {
  sbeng::setValue(server, text, Value::ofString("x"));
  uint32_t a = valueOf(server, text), b = valueOf(server, text);
  EXPECT_NE(a, b);  // each read gives a handle of its own
  uint32_t it = 0;
  sb_GetClassInstances(system, root, &it);
  EXPECT_EQ(sbeng::openValueCount(), 2);
  EXPECT_EQ(sbeng::openIteratorCount(), 1);

  EXPECT_EQ(sb_FreeAttrValue(a), 1);
  EXPECT_EQ(sb_FreeAttrValue(a), 0);   // already freed
  // Handles of the wrong kind are refused and stay open, which is why both can still be freed
  // properly afterwards.
  EXPECT_EQ(sb_FreeAttrValue(it), 0);  // an iterator is not a value
  EXPECT_EQ(sb_FreeIterator(b), 0);    // nor a value an iterator
  EXPECT_EQ(sb_FreeIterator(it), 1);
  EXPECT_EQ(sb_FreeIterator(it), 0);
  EXPECT_EQ(sb_FreeAttrValue(0), 0);
  // Only b is left: the two refused calls and the repeated ones changed no count.
  EXPECT_EQ(sbeng::openValueCount(), 1);
  EXPECT_EQ(sbeng::openIteratorCount(), 0);
  EXPECT_EQ(sb_FreeAttrValue(b), 1);
}

// Handles freed out of the order they were opened in, with more opened in
// between: each one reads its own value until it is freed, and only then
// fails.
TEST_F(SbengTest, ManyHandlesFreedInAnyOrderKeepTheirOwnValues) {
  std::vector<uint32_t> attributes;
  for (int i = 0; i < 40; ++i) {
    attributes.push_back(sbeng::addAttribute(base, "zor_s_" + std::to_string(i)));
    sbeng::setValue(server, attributes.back(), Value::ofString(std::to_string(i)));
  }
  std::vector<std::pair<uint32_t, int>> open;  // handle, value
  // Keeps the expected number beside the handle, since shuffling destroys the link between
  // position and value.
  auto opened = [&](int i) { open.emplace_back(valueOf(server, attributes[i]), i); };
  for (int i = 0; i < 20; ++i)
    opened(i);
  // A fixed seed repeats the same orders from run to run, so a failure can be reproduced.
  std::mt19937 random(7);
  // Starts with 20 open handles. For 20 rounds one is freed and one opened, so the number stays at
  // 20; then i has reached 40 and another 20 rounds free the rest.
  for (int i = 20; i < 40 || !open.empty();) {
    std::shuffle(open.begin(), open.end(), random);
    for (auto [handle, value] : open) {
      char buffer[8];
      ASSERT_EQ(sb_GetAttrValueString(handle, buffer, sizeof buffer), 1) << handle;
      EXPECT_EQ(buffer, std::to_string(value));
    }
    const uint32_t freed = open.back().first;
    open.pop_back();
    EXPECT_EQ(sb_FreeAttrValue(freed), 1);
    // Tried before anything new is opened, so the freed number cannot yet stand for another value.
    EXPECT_EQ(sb_FreeAttrValue(freed), 0);
    // Opening right after a free gives any reuse of storage the chance to show up as a wrong text
    // in the next round.
    if (i < 40)
      opened(i++);
    EXPECT_EQ(sbeng::openValueCount(), static_cast<int32_t>(open.size()));
  }
}

TEST_F(SbengTest, ExpressionsAnswerPerInstanceByTheirExactText) {
  // Expressions are not evaluated here: the text is a key for a result stored with the instance.
  sbeng::setExpression(server, "?this.zor_unit_location_S()", Value::ofString("A01"));
  sbeng::setExpression(server, "?this.zor_msgs_mS(\"\")", Value::ofStrings({"m1", "m2"}));
  uint32_t v = 0;
  EXPECT_EQ(sb_EvaluateExpressionInContext(server, "?this.zor_unit_location_S()", system, &v), 1);
  char buffer[16];
  EXPECT_EQ(sb_GetAttrValueString(v, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "A01");
  // The result of an expression is an ordinary value handle and is freed like one.
  sb_FreeAttrValue(v);

  EXPECT_EQ(sb_EvaluateExpressionInContext(server, "?this.zor_msgs_mS(\"\")", system, &v), 1);
  int32_t type = 0;
  sb_GetAttrValueType(v, &type);
  EXPECT_EQ(type, SB_TYPE_MULTI_STRING);
  sb_FreeAttrValue(v);

  // Other texts, other instances and the wrong system have no result.
  for (auto [instance, expression, context] :
       std::vector<std::tuple<uint32_t, const char*, uint32_t>>{
           {server, "?this.zor_unit_location_S( )", system},
           {server, "?this.zor_msgs_mS()", system},
           {frame, "?this.zor_unit_location_S()", system},
           {server, "?this.zor_unit_location_S()", system + 1000},
       }) {
    // Set to 5 so that the 0 after the failure is known to come from the call.
    v = 5;
    EXPECT_EQ(sb_EvaluateExpressionInContext(instance, expression, context, &v), 0);
    EXPECT_EQ(v, 0u);
  }
  // The case with the unknown system ran last, so its error is the one still stored.
  EXPECT_EQ(lastErrorText(), "Unknown system " + std::to_string(system + 1000));
}

TEST_F(SbengTest, FailingCallsSetTheLastErrorAndCallTheCallback) {
  EXPECT_EQ(sb_SetAPIErrorFunc(recordError), 1);
  sb_ErrorFunc current = nullptr;
  EXPECT_EQ(sb_GetAPIErrorFunc(&current), 1);
  EXPECT_EQ(current, &recordError);

  char buffer[64];
  EXPECT_EQ(sb_GetSystemDescription(4711, buffer, sizeof buffer), 0);
  ASSERT_EQ(callbackCalls.size(), 1u);
  EXPECT_EQ(callbackCalls[0].code, static_cast<uint32_t>(SB_ERR_UNKNOWN_HANDLE));
  // The second number is the handle that was not known.
  EXPECT_EQ(callbackCalls[0].detail, 4711u);
  int32_t code = 0;
  EXPECT_EQ(lastErrorText(&code), "Unknown system 4711");
  EXPECT_EQ(code, SB_ERR_UNKNOWN_HANDLE);

  // Successful calls, a class the model lacks and the end of a walk are no
  // errors: no callback, the last error stays.
  uint32_t classId = 9, it = 0, element = 0;
  EXPECT_EQ(sb_GetSystemDescription(system, buffer, sizeof buffer), 1);
  // Unlike an unknown attribute, an unknown class is a success with id 0, so callers have to look
  // at the id and not only at the status.
  EXPECT_EQ(sb_GetClassID(base, "ZOR_Missing", &classId), 1);
  EXPECT_EQ(classId, 0u);
  sb_GetClassInstances(system, env, &it);
  // Runs to the end because the final 0 is what must not count as an error.
  while (sb_NextInternal(it, &element) != 0) {
  }
  sb_FreeIterator(it);
  EXPECT_EQ(callbackCalls.size(), 1u);
  EXPECT_EQ(lastErrorText(), "Unknown system 4711");

  // Bad arguments are errors too.
  EXPECT_EQ(sb_GetAppData(base, "Missing", buffer, sizeof buffer), 0);
  EXPECT_EQ(sb_GetClassID(base, nullptr, &classId), 0);
  EXPECT_EQ(sb_GetSystemProductBase(system, nullptr), 0);
  // One call from the unknown system above and three from the bad arguments: an undefined name, a
  // null name and a null output.
  EXPECT_EQ(callbackCalls.size(), 4u);

  // Null removes the callback. The failure below still happens, but the count stays at 4.
  EXPECT_EQ(sb_SetAPIErrorFunc(nullptr), 1);
  EXPECT_EQ(sb_GetSystemDescription(4711, buffer, sizeof buffer), 0);
  EXPECT_EQ(callbackCalls.size(), 4u);

  sbeng::reset();
  // A reset also clears the last error, not just the model.
  EXPECT_EQ(lastErrorText(&code), "");
  EXPECT_EQ(code, SB_ERR_NONE);
}

// The depth a benchmark has the calls marked in, as the error callback saw it.
int markedDepth = 0;
// Set to -1 where a test has to tell a callback that saw depth 0 from one that never ran.
int depthSeen = -1;
// Runs inside the failing call, which is the only moment at which the raised depth can be seen
// from outside.
void noteDepth(uint32_t, uint32_t) {
  depthSeen = markedDepth;
}

TEST_F(SbengTest, MarkedCallsRaiseTheDepthForTheirSpanOnly) {
  sb_SetAPIErrorFunc(noteDepth);
  char buffer[64];
  sb_GetSystemDescription(4711, buffer, sizeof buffer);
  EXPECT_EQ(depthSeen, 0) << "unmarked";

  // The library now changes the test's own counter for the span of each call: up on entry and down
  // again on return.
  sbeng::markCalls(&markedDepth);
  sb_GetSystemDescription(4711, buffer, sizeof buffer);
  EXPECT_EQ(depthSeen, 1) << "inside a marked call";
  EXPECT_EQ(markedDepth, 0) << "after it";
  // The way out through success has to lower the counter as well, not only the way out through an
  // error.
  sb_GetSystemDescription(system, buffer, sizeof buffer);
  EXPECT_EQ(markedDepth, 0) << "after a call that succeeds";

  // The library keeps the pointer until it is told otherwise, so the marking is ended here.
  sbeng::markCalls(nullptr);
  // Without this the 0 expected below could be left over from an earlier call.
  depthSeen = -1;
  sb_GetSystemDescription(4711, buffer, sizeof buffer);
  EXPECT_EQ(depthSeen, 0) << "marking stopped";
  sb_SetAPIErrorFunc(nullptr);
}

TEST_F(SbengTest, ClassesHaveParentsAndClassInstancesIncludeDerivedClasses) {
  uint32_t id = 0, parent = 77;
  EXPECT_EQ(sb_GetClassID(base, "ZOR_Rack", &id), 1);
  EXPECT_EQ(id, rack);
  std::vector<uint32_t> chain;
  // Climbs from class to parent until a parent of 0, which marks the top. The assertion inside
  // stops the test if a step fails, since parent would then give no sure end.
  for (uint32_t c = rack; c != 0; c = parent) {
    ASSERT_EQ(sb_GetClassParent(c, &parent), 1);
    chain.push_back(c);
  }
  EXPECT_EQ(chain, std::vector<uint32_t>({rack, product, root}));
  uint32_t classOfFrame = 0;
  EXPECT_EQ(sb_GetInstanceClass(frame, &classOfFrame), 1);
  EXPECT_EQ(classOfFrame, rack);

  // Compares the count announced beforehand with the number of elements really delivered, and
  // frees the iterator before returning.
  auto instancesOf = [&](uint32_t classId) {
    uint32_t it = 0, count = 0, element = 0;
    EXPECT_EQ(sb_GetClassInstances(system, classId, &it), 1);
    sb_Count(it, &count);
    std::vector<uint32_t> found;
    while (sb_NextInternal(it, &element) != 0)
      found.push_back(element);
    EXPECT_EQ(count, found.size());
    sb_FreeIterator(it);
    return found;
  };
  // Instances come in the order they were added to the system, whatever class they have.
  EXPECT_EQ(instancesOf(root), std::vector<uint32_t>({server, frame, config}));
  EXPECT_EQ(instancesOf(product), std::vector<uint32_t>({server, frame}));
  EXPECT_EQ(instancesOf(rack), std::vector<uint32_t>({frame}));

  // The model refuses cycles, duplicate names and parents of other bases.
  EXPECT_FALSE(sbeng::setClassParent(root, rack));
  // A class as its own parent is the shortest cycle.
  EXPECT_FALSE(sbeng::setClassParent(root, root));
  EXPECT_EQ(sbeng::addClass(base, "ZOR_Rack"), 0u);
  uint32_t otherBase = sbeng::addProductBase();
  EXPECT_EQ(sbeng::addClass(otherBase, "ZOR_Other", root), 0u);
  // Added without a parent and placed under the rack class afterwards, so a parent can also be
  // given later.
  uint32_t late = sbeng::addClass(base, "ZOR_Late");
  EXPECT_TRUE(sbeng::setClassParent(late, rack));
  EXPECT_EQ(sb_GetClassParent(late, &parent), 1);
  EXPECT_EQ(parent, rack);

  uint32_t foreignClass = sbeng::addClass(otherBase, "ZOR_Other");
  uint32_t it = 5;
  EXPECT_EQ(sb_GetClassInstances(system, foreignClass, &it), 0);
  // The output is cleared on failure, so there is no iterator to free.
  EXPECT_EQ(it, 0u);
}

TEST_F(SbengTest, TextsAreCutToTheBufferAndAlwaysTerminated) {
  // Longer than any buffer used below, so every text made from it has to be cut.
  std::string longText(100, 'x');
  sbeng::setValue(server, text, Value::ofString(longText));
  sbeng::setExpression(server, "?this.zor_list_mS()", Value::ofStrings({longText}));
  uint32_t v = valueOf(server, text), listValue = 0, it = 0;
  sb_EvaluateExpressionInContext(server, "?this.zor_list_mS()", system, &listValue);
  sb_GetAttrValueMultiString(listValue, &it);
  uint32_t longInstance = sbeng::addInstance(system, product, longText, longText);
  sbeng::addSystem(base, longText);

  std::vector<std::pair<const char*, std::function<int32_t(char*, uint32_t)>>> readers = {
      {"string", [&](char* b, uint32_t n) { return sb_GetAttrValueString(v, b, n); }},
      {"description",
       [&](char* b, uint32_t n) { return sb_GetInstanceDescription(longInstance, b, n); }},
      {"part number",
       [&](char* b, uint32_t n) { return sb_GetInstancePartNumber(longInstance, b, n); }},
      {"app data",
       [&](char* b, uint32_t n) { return sb_GetAppData(base, "ModelDirectory", b, n); }},
      {"last error", [&](char* b, uint32_t n) { return sb_GetLastError(nullptr, b, n); }},
  };
  sb_GetSystemDescription(4711, nullptr, 0);  // leaves a last error to read
  // Runs the same check over five calls that fill a buffer, because they must all keep the same
  // rule.
  for (const auto& [name, read] : readers) {
    SCOPED_TRACE(name);
    char buffer[16];
    // The sizes stand for no room, room for the terminator alone, and room for four characters and
    // the terminator.
    for (uint32_t size : {0u, 1u, 5u}) {
      std::memset(buffer, '#', sizeof buffer);
      read(buffer, size);
      // The first byte after the announced size must still hold the filler. At size 0 this is the
      // very first byte.
      EXPECT_EQ(buffer[size], '#') << "wrote past size " << size;
      if (size > 0) {
        EXPECT_EQ(std::strlen(buffer), size - 1);
      }
    }
  }
  EXPECT_EQ(sb_GetAttrValueString(v, nullptr, 16), 0);
  EXPECT_EQ(sb_GetAttrValueString(v, nullptr, 0), 0);

  // A text element that does not fit is cut; one that cannot be copied is not
  // consumed.
  char buffer[8];
  // The list has a single element. Since the failed call did not use it up, the next one still
  // delivers it as seven characters and the one after that meets the end.
  EXPECT_EQ(sb_NextStringVal(it, buffer, 0), 0);
  EXPECT_EQ(sb_NextStringVal(it, buffer, sizeof buffer), 1);
  EXPECT_EQ(std::string(buffer), "xxxxxxx");
  EXPECT_EQ(sb_NextStringVal(it, buffer, sizeof buffer), 0);
  sb_FreeIterator(it);
  sb_FreeAttrValue(listValue);
  sb_FreeAttrValue(v);
}

TEST_F(SbengTest, IteratorsOfTheWrongKindFail) {
  uint32_t it = 0, element = 0;
  sb_GetClassInstances(system, root, &it);
  char buffer[8];
  // This iterator walks instances, not texts. The refusal must not move it, or the first instance
  // would be lost to the call below.
  EXPECT_EQ(sb_NextStringVal(it, buffer, sizeof buffer), 0);
  EXPECT_EQ(sb_NextInternal(it, &element), 1);  // the failed call consumed nothing
  EXPECT_EQ(element, server);
  sb_FreeIterator(it);

  sbeng::setValue(server, text, Value::ofStrings({"a"}));
  uint32_t v = valueOf(server, text), texts = 0;
  sb_GetAttrValueMultiString(v, &texts);
  int32_t code = 0;
  // The reverse case: an iterator over texts is asked for an instance.
  EXPECT_EQ(sb_NextInternal(texts, &element), 0);
  lastErrorText(&code);
  EXPECT_EQ(code, SB_ERR_TYPE_MISMATCH);
  sb_FreeIterator(texts);
  sb_FreeAttrValue(v);
  uint32_t count = 9;
  // The iterator is already freed, so counting fails and clears the output.
  EXPECT_EQ(sb_Count(texts, &count), 0);
  EXPECT_EQ(count, 0u);
}

TEST_F(SbengTest, SaveSystemWritesAReadableDump) {
  zentrova::testing::TempDir folder;
  sbeng::setValue(config, date, Value::ofDate(2024, 1, 15));
  sbeng::setValue(server, text, Value::ofString("say \"hi\""));
  sbeng::setValue(server, date, Value::ofDate(2023, 12, 1));
  sbeng::setExpression(server, "?this.zor_parts_mCI()", Value::ofInstances({frame, config}));
  uint32_t v = valueOf(config, date);
  // Changed through the interface and not through the fill functions, to show that the dump holds
  // the current value.
  sb_SetAttrValueDate(v, 2025, 6, 1, 0, 0, 0);
  sb_FreeAttrValue(v);

  EXPECT_EQ(sb_SaveSystem(system, "SYSPROP2.SB", 0), 1);
  std::string s = std::to_string(system), sv = std::to_string(server), fr = std::to_string(frame),
              cf = std::to_string(config), b = std::to_string(base);
  // Instances appear in the order they were added, with attributes before expressions. zor_d_crad
  // comes before zor_s_text although the text was defined and set first. Quotes inside a text get
  // a backslash, and an empty part number is still written as a pair of quotes.
  EXPECT_EQ(zentrova::testing::readFile("SYSPROP2.SB"),
            "System " + s + " \"Proposed system\"\n" + "Product base " + b + "\n" + "Instance " +
                sv + " of ZOR_Product \"Storage server\" part number \"PN-2107\"\n" +
                "  zor_d_crad: Date 2023-12-01 00:00:00\n" +
                "  zor_s_text: String \"say \\\"hi\\\"\"\n" +
                "  ?this.zor_parts_mCI(): Multi-Instance " + fr + ", " + cf + "\n" + "Instance " +
                fr + " of ZOR_Rack \"Rack frame\" part number \"PN-7014\"\n" + "Instance " + cf +
                " of ZOR_Config_Env \"Environment\" part number \"\"\n" +
                "  zor_d_crad: Date 2025-06-01 00:00:00\n");

  // A folder that does not exist is not created. The error names the path, so a user can see which
  // file failed.
  EXPECT_EQ(sb_SaveSystem(system, "no-such-folder/SYSPROP2.SB", 0), 0);
  int32_t code = 0;
  EXPECT_NE(lastErrorText(&code).find("no-such-folder/SYSPROP2.SB"), std::string::npos);
  EXPECT_EQ(code, SB_ERR_CANNOT_WRITE);
  // An unknown system fails without leaving an empty file behind.
  EXPECT_EQ(sb_SaveSystem(4711, "other.SB", 0), 0);
  EXPECT_FALSE(zentrova::testing::fileExists("other.SB"));
}

TEST_F(SbengTest, SystemsKnowTheirProductBaseDescriptionAndAppData) {
  uint32_t pb = 0;
  EXPECT_EQ(sb_GetSystemProductBase(system, &pb), 1);
  EXPECT_EQ(pb, base);
  // Handle 0 is never a system, and the output is cleared.
  EXPECT_EQ(sb_GetSystemProductBase(0, &pb), 0);
  EXPECT_EQ(pb, 0u);
  char buffer[64];
  EXPECT_EQ(sb_GetSystemDescription(system, buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "Proposed system");
  EXPECT_EQ(sb_GetAppData(base, "ModelDirectory", buffer, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "/models/demo/");
  // Names of application data compare with their case.
  EXPECT_EQ(sb_GetAppData(base, "modeldirectory", buffer, sizeof buffer), 0);
  EXPECT_EQ(lastErrorText(), "Application data 'modeldirectory' is not defined");

  // Fill calls refuse what does not fit the model.
  uint32_t otherBase = sbeng::addProductBase();
  uint32_t foreignClass = sbeng::addClass(otherBase, "ZOR_Product");
  // The class has the same name as one of this base, but it is the id that counts, and that one
  // belongs to another base.
  EXPECT_EQ(sbeng::addInstance(system, foreignClass, "", ""), 0u);
  EXPECT_FALSE(
      sbeng::setValue(server, sbeng::addAttribute(otherBase, "zor_x"), Value::ofBoolean(true)));
  Value odd;
  // A type code put in by hand, for which setValue has no place, is refused and not stored.
  odd.type = SB_TYPE_RESOURCE;
  EXPECT_FALSE(sbeng::setValue(server, text, odd));
  EXPECT_EQ(sbeng::addSystem(4711, "none"), 0u);
}

}  // namespace
