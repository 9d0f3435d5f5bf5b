// Prints the version resource of an executable as Windows reads it, one
// "name<TAB>value" line per entry: the fixed file and product versions, then
// the strings of the resource's first translation.
//   version_probe.exe FILE
#include <windows.h>

#include <cstdio>
#include <vector>

namespace {

// Loads a file's version resource into one buffer, and the two print functions then look up their
// entries inside it. Results go to standard output and complaints to standard error, so the output
// can be parsed. The exit code is 0 when both parts were found, 1 when something could not be read
// and 2 for wrong usage.
const char* const StringNames[] = {"CompanyName",  "FileDescription", "FileVersion",
                                   "InternalName", "LegalCopyright",  "OriginalFilename",
                                   "ProductName",  "ProductVersion"};

// Overlays the resource's translation entries, so the order and the 16-bit size of the fields must
// stay.
struct TTranslation {
  WORD Language;
  WORD CodePage;
};

void PrintVersion(const char* Name, DWORD High, DWORD Low) {
  // Each DWORD packs two numbers, the higher first: 0x00010002 and 0x00030004 print as 1.2.3.4.
  std::printf("%s\t%u.%u.%u.%u\n", Name, unsigned{HIWORD(High)}, unsigned{LOWORD(High)},
              unsigned{HIWORD(Low)}, unsigned{LOWORD(Low)});
}

bool PrintFixedInfo(std::vector<char>& Data) {
  // VerQueryValueA points this into Data, so it is valid only as long as the buffer.
  VS_FIXEDFILEINFO* Fixed = nullptr;
  UINT Size = 0;
  if (!VerQueryValueA(Data.data(), "\\", reinterpret_cast<void**>(&Fixed), &Size) ||
      Size < sizeof(VS_FIXEDFILEINFO) || Fixed->dwSignature != VS_FFI_SIGNATURE) {
    std::fprintf(stderr, "version_probe: no fixed version information\n");
    return false;
  }
  PrintVersion("Fixed.FileVersion", Fixed->dwFileVersionMS, Fixed->dwFileVersionLS);
  PrintVersion("Fixed.ProductVersion", Fixed->dwProductVersionMS, Fixed->dwProductVersionLS);
  return true;
}

bool PrintStrings(std::vector<char>& Data) {
  TTranslation* Translations = nullptr;
  UINT Size = 0;
  if (!VerQueryValueA(Data.data(), "\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&Translations), &Size) ||
      Size < sizeof(TTranslation)) {
    std::fprintf(stderr, "version_probe: no translation in the version information\n");
    return false;
  }
  std::printf("Translation\t%04x:%u\n", Translations->Language, Translations->CodePage);
  for (const char* Name : StringNames) {
    char Path[128];
    // The key takes both numbers as four hex digits: language 0x0409 with code page 1200 gives
    // 040904b0.
    std::snprintf(Path, sizeof Path, "\\StringFileInfo\\%04x%04x\\%s", Translations->Language,
                  Translations->CodePage, Name);
    char* Value = nullptr;
    UINT Length = 0;
    // A string that is absent is skipped and does not count as failure.
    if (VerQueryValueA(Data.data(), Path, reinterpret_cast<void**>(&Value), &Length)) {
      std::printf("%s\t%s\n", Name, Value);
    }
  }
  return true;
}

}  // namespace

int main(int ArgCount, char** Args) {
  if (ArgCount != 2) {
    std::fprintf(stderr, "usage: version_probe FILE\n");
    return 2;
  }
  DWORD Handle = 0;
  const DWORD Size = GetFileVersionInfoSizeA(Args[1], &Handle);
  if (Size == 0) {
    std::fprintf(stderr, "version_probe: %s has no version information (error %lu)\n", Args[1],
                 GetLastError());
    return 1;
  }
  std::vector<char> Data(Size);
  if (!GetFileVersionInfoA(Args[1], 0, Size, Data.data())) {
    std::fprintf(stderr, "version_probe: cannot read the version information of %s\n", Args[1]);
    return 1;
  }
  // Both run before the results are combined, so missing fixed information does not suppress the
  // strings.
  const bool Fixed = PrintFixedInfo(Data);
  const bool Strings = PrintStrings(Data);
  return Fixed && Strings ? 0 : 1;
}
