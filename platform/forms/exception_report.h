// Where an exception from an event handler goes. Forms and timers run their
// handlers through Guard; the application installs the report, so they need
// not know the application.
#pragma once

#include <functional>
#include <string>

using TExceptionReport = std::function<void(const std::string& Message)>;

// The application's report, from the moment it exists.
void SetExceptionReport(TExceptionReport Report);

// Runs Action; an exception it raises goes to the report and no further.
void Guard(const std::function<void()>& Action) noexcept;
