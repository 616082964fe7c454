/*
 * Checks ApplyPathChoice, which selects the model's dynamics path by name or, given null or an
 * empty name, leaves the current choice alone. An unknown name is refused in one line on err and
 * leaves the path unchanged. The fixture records the active path before each test and restores it
 * afterwards, so a chosen path does not carry over into other tests.
 */
#include "cli/dynamics_path_choice.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/dynamics_path.h"

namespace cli {
namespace {

class PathChoice : public ::testing::Test {
 protected:
  void TearDown() override { model::SelectDynamicsPath(before_); }

  model::DynamicsPath before_ = model::ActiveDynamicsPath();
  std::ostringstream err;
};

TEST_F(PathChoice, UnsetOrEmptyLeavesTheProcessorsChoice) {
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    EXPECT_TRUE(ApplyPathChoice(value, err));
    EXPECT_EQ(model::ActiveDynamicsPath(), before_);
  }
  EXPECT_EQ(err.str(), "");
}

TEST_F(PathChoice, TakesTheNamedPath) {
  const std::string pairs(model::PathName(model::DynamicsPath::kPairs));
  EXPECT_TRUE(ApplyPathChoice(pairs.c_str(), err));
  EXPECT_EQ(model::ActiveDynamicsPath(), model::DynamicsPath::kPairs);
  // The description starts with the active path, followed by the list of available paths, which
  // begins with that path's name.
  EXPECT_EQ(DescribeDynamicsPath().rfind("dynamics: " + pairs + " (available: " + pairs, 0), 0u);
}

TEST_F(PathChoice, RefusesAnUnknownNameInOneLine) {
  EXPECT_FALSE(ApplyPathChoice("avx2", err));
  EXPECT_EQ(model::ActiveDynamicsPath(), before_);
  EXPECT_EQ(err.str().rfind("corvellan-run: CORVELLAN_PATH=avx2: no such path (available: ", 0), 0u)
      << err.str();
  // The only newline is the final character, so the refusal is exactly one line.
  EXPECT_EQ(err.str().find('\n'), err.str().size() - 1);
}

}  // namespace
}  // namespace cli
