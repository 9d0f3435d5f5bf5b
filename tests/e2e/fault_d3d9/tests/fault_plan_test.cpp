// CAROUSEL_D3D9_FAULTS read into a fault plan.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/fault_d3d9/fault_plan.h"
#include "tests/support/case_names.h"

namespace {

// Marks an optional field as not planned. It differs from 0, which is a real value for
// refuse-adapter: "refuse-adapter=0" has to give 0, and no such entry has to give None.
constexpr std::nullopt_t None = std::nullopt;

// Compares field by field without stopping, so a failure names the field that differs and the
// others are still checked. A field added to TFaultPlan needs its own line here, or no case would
// notice a wrong value in it.
void ExpectPlan(const TFaultPlan& Actual, const TFaultPlan& Expected) {
  EXPECT_EQ(Actual.LoseAtPresent, Expected.LoseAtPresent);
  EXPECT_EQ(Actual.RefuseFullScreenReset, Expected.RefuseFullScreenReset);
  EXPECT_EQ(Actual.DriverErrorFromPresent, Expected.DriverErrorFromPresent);
  EXPECT_EQ(Actual.NoDirect3D, Expected.NoDirect3D);
  EXPECT_EQ(Actual.RefuseCreateDeviceFrom, Expected.RefuseCreateDeviceFrom);
  EXPECT_EQ(Actual.RefuseFullScreenCreateDeviceFrom, Expected.RefuseFullScreenCreateDeviceFrom);
  EXPECT_EQ(Actual.DriverErrorOnTrigger, Expected.DriverErrorOnTrigger);
  EXPECT_EQ(Actual.RefuseAdapter, Expected.RefuseAdapter);
}

// One settings text and everything the parser has to make of it. Unknown defaults to empty, so a
// row that leaves it out still requires that no entry was reported. Plan is filled by position, so
// a change to the order of its fields shifts the meaning of every row.
struct TPlanCase {
  const char* Name;
  const char* Text;
  TFaultPlan Plan;
  std::vector<std::string> Unknown = {};
};
using case_names::PrintTo;

class FaultPlanTest : public testing::TestWithParam<TPlanCase> {};

// Plan and reported entries are both checked for each row, since one must not disturb the other:
// "sparkle,no-direct3d" has to set NoDirect3D and report "sparkle". In the row with spaces, the
// blanks around the entries and the empty entries after the last commas must vanish without being
// reported.
TEST_P(FaultPlanTest, EntriesBecomeFaults) {
  const TPlanCase& Case = GetParam();
  const TParsedFaultPlan Parsed = ParseFaultPlan(Case.Text);
  ExpectPlan(Parsed.Plan, Case.Plan);
  EXPECT_EQ(Parsed.Unknown, Case.Unknown);
}

// The plan's fields in order: LoseAtPresent, RefuseFullScreenReset,
// DriverErrorFromPresent, NoDirect3D, RefuseCreateDeviceFrom,
// RefuseFullScreenCreateDeviceFrom, DriverErrorOnTrigger, RefuseAdapter.
// clang-format off
const TPlanCase kPlans[] = {
  {"Empty",                   "",                            {None, false, None, false, None, None, false, None}},
  {"LoseAtPresent",           "lose-at-present=3",           {3,    false, None, false, None, None, false, None}},
  {"RefuseFullScreenReset",   "refuse-fullscreen-reset",     {None, true,  None, false, None, None, false, None}},
  {"DriverErrorFromPresent",  "driver-error-from-present=2", {None, false, 2,    false, None, None, false, None}},
  {"NoDirect3D",              "no-direct3d",                 {None, false, None, true,  None, None, false, None}},
  {"RefuseCreateDevice",      "refuse-create-device=2",      {None, false, None, false, 2,    None, false, None}},
  {"RefuseFullScreenCreateDevice", "refuse-fullscreen-create-device=2",
                                                             {None, false, None, false, None, 2,    false, None}},
  {"DriverErrorOnTrigger",    "driver-error-on-trigger",     {None, false, None, false, None, None, true,  None}},
  {"RefuseTheSecondAdapter",  "refuse-adapter=1",            {None, false, None, false, None, None, false, 1}},
  {"RefuseTheDefaultAdapter", "refuse-adapter=0",            {None, false, None, false, None, None, false, 0}},
  {"LaterCountWins",          "lose-at-present=1,lose-at-present=7",
                                                             {7,    false, None, false, None, None, false, None}},
  {"SeveralWithSpaces",       " lose-at-present=1 , refuse-fullscreen-reset,,",
                                                             {1,    true,  None, false, None, None, false, None}},
  {"UnknownBesideKnown",      "sparkle,no-direct3d",         {None, false, None, true,  None, None, false, None},
                                                             {"sparkle"}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Entries, FaultPlanTest, testing::ValuesIn(kPlans), TCaseName());

// Has no plan of its own, because a refused entry must leave all the compared fields at their
// defaults. Text has to be a single entry without spaces around it or commas, as the whole of it
// is compared with what was reported.
struct TUnknownCase {
  const char* Name;
  const char* Text;  // one entry, reported as written
};

class UnknownFaultTest : public testing::TestWithParam<TUnknownCase> {};

// A malformed entry is dropped whole and not read in part: "refuse-create-device=2x" must not plan
// a 2. Counts start at 1, so "lose-at-present=0" is refused although adapter 0 is accepted above.
// 4294967296 is one more than 32 unsigned bits hold, and must be reported instead of wrapping
// round to 0.
TEST_P(UnknownFaultTest, EntryIsReportedAndNothingPlanned) {
  const TParsedFaultPlan Parsed = ParseFaultPlan(GetParam().Text);
  ExpectPlan(Parsed.Plan, TFaultPlan{});
  // The braces build a list of one string, so the entry must be reported exactly once and
  // unchanged.
  EXPECT_EQ(Parsed.Unknown, std::vector<std::string>{GetParam().Text});
}

// clang-format off
const TUnknownCase kUnknown[] = {
  {"NoSuchFault",          "sparkle"},
  {"CountZero",            "lose-at-present=0"},
  {"CountMissing",         "lose-at-present="},
  {"CountNotANumber",      "driver-error-from-present=x"},
  {"CountWithATail",       "refuse-create-device=2x"},
  {"FullScreenCountZero",  "refuse-fullscreen-create-device=0"},
  {"CountNegative",        "lose-at-present=-1"},
  {"CountTooLarge",        "lose-at-present=4294967296"},
  {"CountWithoutItsName",  "=3"},
  {"CountOnASwitch",       "no-direct3d=1"},
  {"CountMissingItsValue", "lose-at-present"},
  {"NamesAreLowerCase",    "NO-DIRECT3D"},
  {"TriggerTakesNoCount",  "driver-error-on-trigger=1"},
  {"AdapterMissing",       "refuse-adapter="},
  {"AdapterNegative",      "refuse-adapter=-1"},
  {"AdapterOnItsOwn",      "refuse-adapter"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Entries, UnknownFaultTest, testing::ValuesIn(kUnknown), TCaseName());

}  // namespace
