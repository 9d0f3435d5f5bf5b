/*
 * Builds a plan from the text in one pass. Each piece between commas is trimmed, matched first
 * against the bare names, then split at its equals sign and matched against the names that carry a
 * number. A piece that matches nothing is kept as text among the unknown ones and parsing goes on,
 * so one bad entry does not stop the others.
 */
#include "tests/e2e/fault_d3d9/fault_plan.h"

#include <charconv>

namespace {

std::string_view Trimmed(std::string_view Text) {
  const auto First = Text.find_first_not_of(" \t");
  if (First == std::string_view::npos) return {};
  const auto Last = Text.find_last_not_of(" \t");
  return Text.substr(First, Last - First + 1);
}

std::optional<unsigned> Number(std::string_view Text) {
  unsigned Value = 0;
  const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
  // The whole text must be used up: "3x" yields 3 but stops early, so it is refused. Empty text, a
  // sign or a value too big for unsigned is an error already.
  if (Error != std::errc() || End != Text.data() + Text.size()) return std::nullopt;
  return Value;
}

std::optional<unsigned> Count(std::string_view Text) {
  const std::optional<unsigned> Value = Number(Text);
  return Value == 0u ? std::nullopt : Value;
}

// Applies one entry to Plan; false when it names no fault.
bool Apply(std::string_view Entry, TFaultPlan& Plan) {
  if (Entry == "refuse-fullscreen-reset") {
    Plan.RefuseFullScreenReset = true;
    return true;
  }
  if (Entry == "no-direct3d") {
    Plan.NoDirect3D = true;
    return true;
  }
  if (Entry == "driver-error-on-trigger") {
    Plan.DriverErrorOnTrigger = true;
    return true;
  }
  const auto Equals = Entry.find('=');
  if (Equals == std::string_view::npos) return false;
  const std::string_view Name = Entry.substr(0, Equals);
  if (Name == "refuse-adapter") {
    // Number rather than Count, and ahead of it, because adapter 0 is valid and Count would refuse
    // it.
    Plan.RefuseAdapter = Number(Entry.substr(Equals + 1));
    return Plan.RefuseAdapter.has_value();
  }
  const std::optional<unsigned> N = Count(Entry.substr(Equals + 1));
  if (!N) return false;
  if (Name == "lose-at-present") Plan.LoseAtPresent = N;
  else if (Name == "driver-error-from-present") Plan.DriverErrorFromPresent = N;
  else if (Name == "refuse-create-device") Plan.RefuseCreateDeviceFrom = N;
  else if (Name == "refuse-fullscreen-create-device") Plan.RefuseFullScreenCreateDeviceFrom = N;
  else return false;
  return true;
}

}  // namespace

TParsedFaultPlan ParseFaultPlan(std::string_view Text) {
  TParsedFaultPlan Parsed;
  while (!Text.empty()) {
    const auto Comma = Text.find(',');
    const std::string_view Entry = Trimmed(Text.substr(0, Comma));
    // Without a comma the rest was the last entry, and the emptied Text ends the loop.
    Text = Comma == std::string_view::npos ? std::string_view() : Text.substr(Comma + 1);
    if (!Entry.empty() && !Apply(Entry, Parsed.Plan)) Parsed.Unknown.emplace_back(Entry);
  }
  return Parsed;
}
