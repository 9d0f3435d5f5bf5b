// What goes wrong in the forwarding DLL itself is said on the process's
// standard error (and to a debugger), since a test has nowhere else to see it.
#pragma once

#include <string>

void ReportProblem(const std::string& Text);
