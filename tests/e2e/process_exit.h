// The exit code Windows records for a process of this Wine session.
#pragma once

#include <string>

// Waits for the process whose command line holds Token to appear (up to a
// minute), prints "watching" once it holds a handle to it, and its exit code
// once it has ended, a line each. Exit code 1 when none appeared.
int WatchExit(const std::wstring& Token);
