// A trouble found every frame is written once; another form of it, or the
// same trouble after it was over, is written again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ReportOnce.h"
#include "tests/support/CaseName.h"

namespace cc {
namespace {

// Each row: the key asked about (or "reset"), and whether it is let through.
struct Step {
  const char* key;
  bool written;
};

struct Case {
  const char* what;
  std::vector<Step> steps;
};

class ReportOnceTest : public testing::TestWithParam<Case> {};

TEST_P(ReportOnceTest, LetsEachTroubleThroughOnce) {
  ReportOnce once;
  for (size_t i = 0; i < GetParam().steps.size(); ++i) {
    const Step& step = GetParam().steps[i];
    SCOPED_TRACE("step " + std::to_string(i) + ": " + step.key);
    if (std::string(step.key) == "reset") {
      once.reset();
      continue;
    }
    EXPECT_EQ(once.firstTime(step.key), step.written);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Troubles, ReportOnceTest,
    testing::Values(
        Case{"one trouble every frame", {{"", true}, {"", false}, {"", false}}},
        Case{"a new form of the trouble", {{"a", true}, {"a", false}, {"b", true}, {"b", false}}},
        Case{"a form seen before, after another", {{"a", true}, {"b", true}, {"a", true}}},
        Case{"the trouble over and back", {{"a", true}, {"reset", false}, {"a", true}}},
        Case{"an empty key is a key like any", {{"", true}, {"a", true}, {"", true}}}),
    [](const testing::TestParamInfo<Case>& param) { return test::caseName(param.param.what); });

}  // namespace
}  // namespace cc
