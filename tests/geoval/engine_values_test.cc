/*
 * Checks the helpers that read attribute values, class instances and application data from the
 * configuration engine, with their status codes and trace lines. The fixture builds a product
 * base, two classes and a system in memory; a test adds instances and values, calls a helper and
 * compares status, output and trace. The status functions tell failures apart, while the string
 * functions reduce them to 0 or 1. Engine handles are counted, so a helper that forgets to free
 * one fails the test that called it.
 */
#include "geoval/engine_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geoval/trace_masking.h"
#include "host/trace_file.h"
#include "sbeng/sbeng_fill.h"
#include "support/temp_dir.h"

namespace zentrova {
namespace {

using sbeng::Value;

// A product base with the class ZOR_Gu and one system; the trace goes to
// "allog.log" in a fresh current folder.
class EngineValuesTest : public ::testing::Test {
 protected:
  EngineValuesTest() {
    traceResetForTesting();
    sbeng::reset();
    base_ = sbeng::addProductBase();
    gu_ = sbeng::addClass(base_, "ZOR_Gu");
    // Stays without instances, for the case of a known class whose count is zero.
    empty_ = sbeng::addClass(base_, "ZOR_Empty");
    country_ = sbeng::addAttribute(base_, "zor_s_country_code");
    system_ = sbeng::addSystem(base_, "proposed");
  }
  ~EngineValuesTest() override {
    // Both counts are read before the reset, while the engine still holds the state the test left
    // behind.
    EXPECT_EQ(sbeng::openValueCount(), 0) << "a value handle was not freed";
    EXPECT_EQ(sbeng::openIteratorCount(), 0) << "an iterator was not freed";
    sbeng::reset();
    traceResetForTesting();
  }

  uint32_t addGu() { return sbeng::addInstance(system_, gu_, "gu", ""); }

  // The trace so far, line numbers masked, and forgotten.
  std::string takeTrace() {
    // Removing the file after reading lets each case of a table compare just the lines it caused
    // itself.
    std::string text = testing::readFile("allog.log");
    std::filesystem::remove("allog.log");
    return testing::maskTrace(text, "ztvvalsb");
  }

  testing::TempDir dir_;
  uint32_t base_ = 0, gu_ = 0, empty_ = 0, country_ = 0, system_ = 0;
};

TEST_F(EngineValuesTest, InstanceTextStatusNamesTheFirstFailure) {
  uint32_t instance = addGu();
  uint32_t number = sbeng::addAttribute(base_, "zor_f_number");
  uint32_t blank = sbeng::addAttribute(base_, "zor_s_blank");
  // Known to the base but given no value, which is a different failure from an unknown name.
  sbeng::addAttribute(base_, "zor_s_unset");
  ASSERT_TRUE(sbeng::setValue(instance, country_, Value::ofString("DE")));
  ASSERT_TRUE(sbeng::setValue(instance, number, Value::ofFloat(2.5f)));
  ASSERT_TRUE(sbeng::setValue(instance, blank, Value::ofString("")));
  struct Case {
    const char* attribute;
    int status;
    const char* buffer;
    const char* trace;
  };
  // The cases follow the stages of the lookup: parameters, attribute id, value, type, text. The
  // buffer keeps its content up to the type check; the blank string gets further, so its empty
  // text is written although the status is still a failure. A type conflict leaves two lines, the
  // first with the type found.
  for (const Case& c : std::vector<Case>{
           {nullptr, kAttrBadParms, "keep",
            "[ztvvalsb(#)]: getInstAttrValueString('') Bad Parms.\n"},
           {"zor_s_nothing", kAttrNoId, "keep",
            "[ztvvalsb(#)]: Unable to get attributeID for 'zor_s_nothing'.\n"},
           {"zor_s_unset", kAttrNoValue, "keep",
            "[ztvvalsb(#)]: Unable to get InstanceAttrValue for 'zor_s_unset'.\n"},
           {"zor_f_number", kAttrTypeConflict, "keep",
            "[ztvvalsb(#)]: The attribute value is not of type 'String' but of type 'Float'.\n"
            "[ztvvalsb(#)]: Type conflict for attribute 'zor_f_number'.\n"},
           {"zor_s_blank", kAttrNoText, "",
            "[ztvvalsb(#)]: Unable to get AttrValueString for 'zor_s_blank'.\n"},
           {"zor_s_country_code", kAttrOk, "DE", ""},
       }) {
    char buffer[kEngineTextSize] = "keep";
    EXPECT_EQ(getInstAttrValueString(system_, instance, c.attribute, buffer, sizeof buffer),
              c.status)
        << (c.attribute ? c.attribute : "null");
    EXPECT_STREQ(buffer, c.buffer);
    EXPECT_EQ(takeTrace(), c.trace);
  }
  // No system and a buffer size of 0 are both refused as bad parameters, although the attribute
  // has been given a value.
  char buffer[8];
  EXPECT_EQ(getInstAttrValueString(0, instance, "zor_s_country_code", buffer, sizeof buffer),
            kAttrBadParms);
  EXPECT_EQ(getInstAttrValueString(system_, instance, "zor_s_country_code", buffer, 0),
            kAttrBadParms);
  takeTrace();
}

TEST_F(EngineValuesTest, InstanceTextIsEmptyOnFailureAndCutToTheBuffer) {
  uint32_t instance = addGu();
  // Unlike the buffer version, this one clears the old text on failure.
  std::string text = "old";
  EXPECT_EQ(getInstAttrString(system_, instance, "zor_s_country_code", text), 0);
  EXPECT_EQ(text, "");

  ASSERT_TRUE(sbeng::setValue(instance, country_, Value::ofString(std::string(300, 'x'))));
  EXPECT_EQ(getInstAttrString(system_, instance, "zor_s_country_code", text), 1);
  // Of the 300 characters, two fewer than the buffer size arrive. The cut counts as success, so a
  // caller cannot tell it from the result.
  EXPECT_EQ(text, std::string(kEngineTextSize - 2, 'x'));
  takeTrace();
}

TEST_F(EngineValuesTest, ClassInstancesStatusAndItsTraceFlag) {
  addGu();
  struct Case {
    uint32_t base;
    const char* className;
    int traceFlag;
    int status;
    const char* trace;
  };
  // The flag governs the lines for bad parameters and an unknown class, which stay silent with 0.
  // A zero count is traced even then.
  for (const Case& c : std::vector<Case>{
           {base_, "ZOR_Gu", 0, kClassOk, ""},
           {0, "ZOR_Gu", 0, kClassBadParms, ""},
           {base_, nullptr, 1, kClassBadParms, "[ztvvalsb(#)]: getClassInstItID('') Bad Parms.\n"},
           {base_, "ZOR_Missing", 0, kClassNoId, ""},
           {base_, "ZOR_Missing", 1, kClassNoId,
            "[ztvvalsb(#)]: Unable to obtain ID for class 'ZOR_Missing'!\n"},
           {base_, "ZOR_Empty", 0, kClassNoCount,
            "[ztvvalsb(#)]: Unable to obtain count for instances of class 'ZOR_Empty' -or- "
            "count = 0!\n"},
       }) {
    // With no destination the helper has to free its own iterator; the fixture's count would show
    // one left open.
    EXPECT_EQ(getClassInstItID(c.base, system_, c.className, nullptr, c.traceFlag), c.status)
        << (c.className ? c.className : "null") << " " << c.traceFlag;
    EXPECT_EQ(takeTrace(), c.trace);
  }

  // With a destination the caller owns the iterator, also on a zero count.
  uint32_t iterator = 0;
  EXPECT_EQ(getClassInstItID(base_, system_, "ZOR_Empty", &iterator, 0), kClassNoCount);
  EXPECT_NE(iterator, 0u);
  EXPECT_EQ(sbeng::openIteratorCount(), 1);
  sb_FreeIterator(iterator);
  takeTrace();
}

TEST_F(EngineValuesTest, ClassTextIsTheFirstInstanceThatHasIt) {
  // The first two instances have no country, so the search must go on past them instead of failing
  // at the first.
  addGu();
  addGu();
  uint32_t third = addGu();
  ASSERT_TRUE(sbeng::setValue(third, country_, Value::ofString("FR")));
  std::string text;
  EXPECT_EQ(getClassAttrString(base_, system_, "ZOR_Gu", "zor_s_country_code", text, 1), 1);
  EXPECT_EQ(text, "FR");

  text = "old";
  // No such attribute was added to the base, so no instance can supply it and the old text is
  // cleared.
  EXPECT_EQ(getClassAttrString(base_, system_, "ZOR_Gu", "zor_s_gu_code", text, 1), 0);
  EXPECT_EQ(text, "");
  text = "old";
  EXPECT_EQ(getClassAttrString(base_, system_, "ZOR_Empty", "zor_s_country_code", text, 1), 0);
  EXPECT_EQ(text, "");
  takeTrace();
}

TEST_F(EngineValuesTest, AppDataIsStrippedAndBlankCountsAsMissing) {
  ASSERT_TRUE(sbeng::setAppData(base_, "ModelDirectory", "  /models/m1  "));
  // A blank entry clears the caller's text, while an absent one leaves it as it was, although both
  // answer 0.
  ASSERT_TRUE(sbeng::setAppData(base_, "Blank", "   "));
  std::string text = "old";
  EXPECT_EQ(getModelDirectory(base_, text), 1);
  EXPECT_EQ(text, "/models/m1");
  EXPECT_EQ(getAppDataString(base_, "Blank", text), 0);
  EXPECT_EQ(text, "");
  text = "old";
  EXPECT_EQ(getAppDataString(base_, "Missing", text), 0);
  EXPECT_EQ(text, "old");
}

TEST_F(EngineValuesTest, TypeNames) {
  EXPECT_STREQ(attrValueTypeName(SB_TYPE_BOOLEAN), "Boolean");
  EXPECT_STREQ(attrValueTypeName(SB_TYPE_STRING), "String");
  EXPECT_STREQ(attrValueTypeName(SB_TYPE_INSTANCE), "Instance");
  EXPECT_STREQ(attrValueTypeName(SB_TYPE_MULTI_DATATYPE), "Multi-DataType");
  EXPECT_STREQ(attrValueTypeName(SB_TYPE_MULTI_INSTANCE), "Multi-Instance");
  // Numbers outside the known types still give a printable text, so trace lines can use the result
  // without a check.
  EXPECT_STREQ(attrValueTypeName(0), "Unknown Type");
  EXPECT_STREQ(attrValueTypeName(7008), "Unknown Type");
}

}  // namespace
}  // namespace zentrova
