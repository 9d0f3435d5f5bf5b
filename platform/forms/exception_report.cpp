#include "platform/forms/exception_report.h"

#include <exception>

namespace {

// Reached from the application's constructor, so built on first use.
TExceptionReport& InstalledReport() {
  static TExceptionReport Report;
  return Report;
}

void Report(const char* Message) noexcept {
  try {
    if (InstalledReport()) InstalledReport()(Message);
  } catch (...) {
    // Nothing left to report with.
  }
}

}  // namespace

void SetExceptionReport(TExceptionReport Report) { InstalledReport() = std::move(Report); }

void Guard(const std::function<void()>& Action) noexcept {
  try {
    Action();
  } catch (const std::exception& Error) {
    Report(Error.what());
  } catch (...) {
    Report("Unknown exception");
  }
}
