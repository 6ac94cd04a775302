/*
 * Checks how a status text becomes a one-character flag and a process type number its log name.
 */
#include "common/locking_flag.h"

#include <gtest/gtest.h>

#include "common/process_type.h"

namespace zentrova {
namespace {

// Upper and lower case count alike, and a leading blank is not skipped, so " Y" gives the blank
// flag.
TEST(LockingFlag, StatusGivesFlagByFirstCharacter) {
  struct Case {
    const char* status;
    char flag;
  } cases[] = {
      {"Y", '1'}, {"yes", '1'}, {"P", '2'}, {"pending", '2'}, {"N", ' '}, {"", ' '}, {" Y", ' '},
  };
  for (const auto& c : cases)
    EXPECT_EQ(lockingFlagFromStatus(c.status), c.flag) << "'" << c.status << "'";
}

TEST(ProcessType, LogNames) {
  EXPECT_EQ(processTypeName(1), "Installed Only");
  EXPECT_EQ(processTypeName(2), "Initial Order");
  EXPECT_EQ(processTypeName(3), "Upgrade");
  EXPECT_EQ(processTypeName(0), "Not calculated");
  EXPECT_EQ(processTypeName(7), "Not calculated");
}

}  // namespace
}  // namespace zentrova
