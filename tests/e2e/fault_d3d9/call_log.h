// The calls a test counts, one line each, appended to the file that
// CAROUSEL_D3D9_LOG names; nothing at all without it. Lines:
//   Direct3DCreate9
//   CreateDevice windowed=<0|1> -> 0x<HRESULT, 8 hex digits>
//   Reset windowed=<0|1> -> 0x<HRESULT>
//   TestCooperativeLevel -> 0x<HRESULT>
//   Present -> 0x<HRESULT>
//   Release device
#pragma once

#include <string>

#include <windows.h>

class TCallLog {
 public:
  // An empty path logs nothing.
  explicit TCallLog(std::wstring Path) : FPath(std::move(Path)) {}
  ~TCallLog();
  TCallLog(const TCallLog&) = delete;
  TCallLog& operator=(const TCallLog&) = delete;

  void Call(const char* Name);
  void Call(const char* Name, HRESULT Result);
  void Call(const char* Name, bool Windowed, HRESULT Result);

 private:
  void Write(const std::string& Line);

  const std::wstring FPath;
  HANDLE FFile = INVALID_HANDLE_VALUE;  // opened with the first line
  bool FCannotOpen = false;
};
