/*
 * Turns recorded device calls into text such as NewTexture(64, 32), and finds the name of
 * whichever record a variant holds. Each PrintTo overload passes its record's fields to the shared
 * Print template in the operation's order.
 */
#include "tests/support/device_calls.h"

namespace {

// Name(first, second, ...)
template <class... TArguments>
void Print(std::ostream* Out, const char* Name, const TArguments&... Arguments) {
  // Empty before the first argument and a comma after it. With no arguments the fold expands to
  // nothing, and the variable goes unread.
  [[maybe_unused]] const char* Separator = "";
  *Out << Name << "(";
  ((*Out << Separator << Arguments, Separator = ", "), ...);
  *Out << ")";
}

}  // namespace

std::string NameOf(const TDeviceCall& Call) {
  // Works for every alternative because each record has a kName; one without it would not compile.
  return std::visit([](const auto& Made) { return std::string(Made.kName); }, Call);
}

void PrintTo(const TShutdownCall& Call, std::ostream* Out) { Print(Out, Call.kName); }
void PrintTo(const TInitializeCall& Call, std::ostream* Out) {
  Print(Out, Call.kName, Call.Width, Call.Height, Call.BitsPerPixel, Call.FullScreen);
}
void PrintTo(const TSetBlendModeCall& Call, std::ostream* Out) {
  // The plus promotes the enumerator to an integer, so it prints as a number.
  Print(Out, Call.kName, +Call.Mode);
}
void PrintTo(const TSetDrawOriginCall& Call, std::ostream* Out) {
  Print(Out, Call.kName, +Call.Origin);
}
void PrintTo(const TNewTextureCall& Call, std::ostream* Out) {
  Print(Out, Call.kName, Call.Width, Call.Height);
}
void PrintTo(const TDisposeTextureCall& Call, std::ostream* Out) {
  Print(Out, Call.kName, Call.Info);
}
void PrintTo(const TWritePixelsCall& Call, std::ostream* Out) {
  Print(Out, Call.kName, Call.Info, Call.Width, Call.Height, Call.BitsPerPixel, Call.Pitch);
}
void PrintTo(const TGetTextureSizeCall& Call, std::ostream* Out) {
  Print(Out, Call.kName, Call.Info);
}
// Colours read best in hexadecimal. The stream belongs to the caller, so decimal is put back
// afterwards.
void PrintTo(const TClearScreenCall& Call, std::ostream* Out) {
  *Out << std::hex;
  Print(Out, Call.kName, Call.Color);
  *Out << std::dec;
}
void PrintTo(const TDrawSpriteCall& Call, std::ostream* Out) {
  Print(Out, Call.kName, Call.X, Call.Y, Call.Info, Call.SrcX, Call.SrcY, Call.SrcW, Call.SrcH,
        Call.Alpha, Call.Bright, Call.Scale);
}
void PrintTo(const TBeginDrawCall& Call, std::ostream* Out) { Print(Out, Call.kName); }
void PrintTo(const TEndDrawCall& Call, std::ostream* Out) { Print(Out, Call.kName); }
void PrintTo(const TFlipCall& Call, std::ostream* Out) { Print(Out, Call.kName); }
