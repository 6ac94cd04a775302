#include "report/ordered_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/upgrade_order_fixture.h"

namespace zentrova::testing {
namespace {

struct Query {
  const char* type;
  const char* model;
  const char* code;
  char flag;
  bool ordered;
};

TEST(OrderedItemsTest, AnswersWhatTheOrderLinesOrder) {
  const std::vector<std::string> orderLines = {
      "19" + tm("1234", "567") + blanks(7) + "C" + item("A1", 1, '1') + item("B2", 3, '2') + "\n",
      "19" + tm("1234", "568") + blanks(7) + "4" + item("C3", 1, '2') + item("D4", 1, '1'),
      "50" + tm("5678", "002") + "C" + item("S1", 2, '1') + "\n",
      "19" + tm("1234", "569") + blanks(7) + "A" + item("E5", 1, '1') + "\n",
      "20" + tm("1234", "567") + blanks(7) + "C" + item("F6", 1, '1') + "\n",
      // Type and model "12" + "345": the same characters as "123" + "45".
      "19" + tm("12", "345") + blanks(7) + "C" + item("G7", 1, '1') + "\n",
  };
  const OrderedItems ordered(orderLines);
  const Query queries[] = {
      {"1234", "567", "A1", '1', true},   // action C, same flag
      {"1234", "567", "A1", '2', false},  // another flag
      {"1234", "567", "B2", '2', true},   // quantities do not matter
      {"1234", "568", "C3", '2', true},   // action 4 orders flag 2
      {"1234", "568", "D4", '1', false},  // ... and no other flag
      {"1234", "567", "C3", '2', false},  // another model
      {"5678", "002", "S1", '1', true},   // a "50" line
      {"1234", "569", "E5", '1', false},  // action A orders nothing
      {"1234", "567", "F6", '1', false},  // neither "19" nor "50"
      {"12", "345", "G7", '1', true},     // fields are compared trimmed
      {"123", "45", "G7", '1', false},    // and apart
      {"1234", "567", "A", '1', false},   // codes are compared whole
  };
  for (const Query& q : queries) {
    SCOPED_TRACE(std::string(q.type) + "-" + q.model + " " + q.code + " " + q.flag);
    EXPECT_EQ(ordered.contains(q.type, q.model, q.code, q.flag), q.ordered);
  }
}

}  // namespace
}  // namespace zentrova::testing
