// Which file the forwarding DLL loads as the Direct3D 9 runtime under test,
// from CAROUSEL_D3D9_RUNTIME: a path as given, a bare file name beside the
// forwarding DLL, or, when unset or empty, the system folder's d3d9.dll.
#pragma once

#include <string>

std::wstring RuntimePath(const std::wstring& Setting, const std::wstring& OwnFolder,
                         const std::wstring& SystemFolder);
