// A table of test cases names each case: a case is a struct with a Name,
// which it prints as in test output and which names its test.
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace case_names {

// For a table's cases wherever `using case_names::PrintTo;` stands in the
// namespace they are declared in.
template <class TCase>
requires requires(const TCase& Case, std::ostream& Out) { Out << Case.Name; }
void PrintTo(const TCase& Case, std::ostream* Out) { *Out << Case.Name; }

}  // namespace case_names

// The name generator of INSTANTIATE_TEST_SUITE_P: each test after its case.
struct TCaseName {
  template <class TParam>
  std::string operator()(const testing::TestParamInfo<TParam>& Info) const {
    return Info.param.Name;
  }
};
