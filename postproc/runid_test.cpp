/*
 * Checks heel codes at both ends and the middle, case codes, and one composed run identifier.
 */
#include "runid.h"

#include <gtest/gtest.h>

TEST(RunId, CodesAndIdentifiers) {
  EXPECT_EQ(zel::heel_code(1), "00");
  EXPECT_EQ(zel::heel_code(7), "27");
  EXPECT_EQ(zel::heel_code(9), "35");
  EXPECT_EQ(zel::case_code(1), "a00");
  EXPECT_EQ(zel::case_code(2), "r01");
  EXPECT_EQ(zel::case_code(100), "r99");
  EXPECT_EQ(zel::run_id('r', 13, 2), "r05r12");
}
