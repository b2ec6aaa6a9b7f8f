#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

namespace cc::test {

// A case's description as a gtest name: gtest takes letters, digits and
// underscores only, so anything else ("a volume off its piece",
// "cruise-60") becomes an underscore.
inline std::string caseName(std::string_view description) {
  std::string name(description);
  for (char& c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!plain) c = '_';
  }
  return name;
}

// Names the cases of a table after their `name` member:
//   INSTANTIATE_TEST_SUITE_P(Group, SomeTest, ::testing::ValuesIn(cases), test::CaseName());
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return caseName(info.param.name);
  }
};

// Prints a case as its name in failure messages. gtest looks PrintTo up
// beside the case's type, so a test file brings it into its own namespace
// with `using test::PrintTo;`.
template <class Case>
requires requires(const Case& c) {
  std::string(c.name);
}
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

}  // namespace cc::test
