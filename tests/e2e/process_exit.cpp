// Wine's server ends a process's Unix side with SIGKILL when it is still
// there about half a second after its last thread ended: on a loaded
// machine, the exit handlers of the libraries under the program (the X and
// OpenGL ones) can take longer. Whoever started it under Wine then sees that
// signal, while Windows recorded the exit code the program gave. A handle
// taken before the end keeps that code for its holder.
#include "process_exit.h"

#include <windows.h>
#include <tlhelp32.h>
#include <winternl.h>

#include <cstdio>

namespace {

// The command line in the process's own parameters, as Windows has no call
// that asks another process for it.
std::wstring CommandLineOf(HANDLE Process) {
  PROCESS_BASIC_INFORMATION Basic{};
  if (NtQueryInformationProcess(Process, ProcessBasicInformation, &Basic, sizeof Basic, nullptr) !=
      0)
    return {};
  PEB Peb{};
  if (!ReadProcessMemory(Process, Basic.PebBaseAddress, &Peb, sizeof Peb, nullptr) ||
      !Peb.ProcessParameters)
    return {};
  RTL_USER_PROCESS_PARAMETERS Parameters{};
  if (!ReadProcessMemory(Process, Peb.ProcessParameters, &Parameters, sizeof Parameters, nullptr))
    return {};
  std::wstring Line(Parameters.CommandLine.Length / sizeof(wchar_t), L'\0');
  if (Line.empty() || !ReadProcessMemory(Process, Parameters.CommandLine.Buffer, Line.data(),
                                         Line.size() * sizeof(wchar_t), nullptr))
    return {};
  return Line;
}

HANDLE OpenProcessWith(const std::wstring& Token) {
  const HANDLE Snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (Snapshot == INVALID_HANDLE_VALUE) return nullptr;
  HANDLE Found = nullptr;
  PROCESSENTRY32W Entry{};
  Entry.dwSize = sizeof Entry;
  for (BOOL More = Process32FirstW(Snapshot, &Entry); More && !Found;
       More = Process32NextW(Snapshot, &Entry)) {
    if (Entry.th32ProcessID == GetCurrentProcessId()) continue;  // its line holds the token too
    const HANDLE Process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE,
                                       FALSE, Entry.th32ProcessID);
    if (!Process) continue;
    if (CommandLineOf(Process).find(Token) != std::wstring::npos) Found = Process;
    else CloseHandle(Process);
  }
  CloseHandle(Snapshot);
  return Found;
}

}  // namespace

int WatchExit(const std::wstring& Token) {
  constexpr DWORD kLookEvery = 50;  // ms
  constexpr int kLooks = 60'000 / kLookEvery;
  HANDLE Process = nullptr;
  for (int Look = 0; !Process && Look < kLooks; ++Look) {
    Process = OpenProcessWith(Token);
    if (!Process) Sleep(kLookEvery);
  }
  if (!Process) return 1;
  std::printf("watching\n");
  std::fflush(stdout);
  WaitForSingleObject(Process, INFINITE);
  DWORD Code = 0;
  const BOOL Known = GetExitCodeProcess(Process, &Code);
  CloseHandle(Process);
  if (!Known) return 1;
  std::printf("%lu\n", Code);
  std::fflush(stdout);
  return 0;
}
