/*
 * Finds, loads and checks the Direct3D 9 runtime that the forwarding DLL passes its calls to. The
 * DLL's own folder and the system folder go into RuntimePath, and the result is either a Create
 * function or the reason there is none.
 */
#include "tests/e2e/fault_d3d9/real_runtime.h"

#include <vector>

#include "tests/e2e/fault_d3d9/runtime_path.h"
#include "tests/e2e/fault_d3d9/utf8.h"

namespace {

HMODULE OwnModule() {
  HMODULE Module = nullptr;
  // Looked up by an address inside this DLL, as a null name would give the program's module. The
  // count is left unchanged, so no FreeLibrary is owed.
  GetModuleHandleExW(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCWSTR>(&OwnModule), &Module);
  return Module;
}

std::wstring OwnFolder() {
  std::vector<wchar_t> Path(32768);
  const DWORD Length = GetModuleFileNameW(OwnModule(), Path.data(), 32768);
  const std::wstring File(Path.data(), Length);
  const auto Slash = File.find_last_of(L"\\/");
  return Slash == std::wstring::npos ? std::wstring() : File.substr(0, Slash);
}

std::wstring SystemFolder() {
  wchar_t Path[MAX_PATH] = {};
  const UINT Length = GetSystemDirectoryW(Path, MAX_PATH);
  // When the buffer is too small the call returns the size needed and not a length, so that case
  // gives an empty folder.
  return std::wstring(Path, Length < MAX_PATH ? Length : 0);
}

}  // namespace

TRealRuntime LoadRealRuntime(const std::wstring& Setting) {
  const std::wstring Path = RuntimePath(Setting, OwnFolder(), SystemFolder());
  const HMODULE Module = LoadLibraryW(Path.c_str());
  if (!Module)
    return {nullptr, "cannot load the Direct3D 9 runtime " + Utf8(Path) + " (error " +
                         std::to_string(GetLastError()) + ")"};
  // Ourselves again, when Wine's load order or the setting leads back here.
  if (Module == OwnModule()) {
    // Gives back the reference LoadLibraryW has just added to this DLL.
    FreeLibrary(Module);
    return {nullptr, Utf8(Path) + " is this forwarding DLL, not a Direct3D 9 runtime"};
  }
  // By way of the plain function type that any function pointer converts to.
  const auto Create = reinterpret_cast<TDirect3DCreate9>(
      reinterpret_cast<void (*)()>(GetProcAddress(Module, "Direct3DCreate9")));
  if (!Create) return {nullptr, Utf8(Path) + " exports no Direct3DCreate9"};
  return {Create, {}};
}
