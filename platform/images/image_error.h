// The one exception type of the image classes and file helpers. Its message
// is the text shown to the user, so the texts below are used verbatim.
#pragma once

#include <stdexcept>
#include <string>

class TImageError : public std::runtime_error {
 public:
  explicit TImageError(const std::string& Message) : std::runtime_error(Message) {}
};

inline constexpr const char* kBitmapNotValid = "Bitmap image is not valid";
inline constexpr const char* kStreamReadError = "Stream read error";
inline constexpr const char* kScanLineOutOfRange = "Scan line index out of range";
// Declared sizes beyond what the program is willing to hold.
inline constexpr const char* kImageTooLarge = "Image is too large";
inline constexpr const char* kImageOutOfMemory = "Not enough memory for the image";

[[noreturn]] void RaiseImageError(const std::string& Message);
[[noreturn]] void RaiseCannotOpenFile(const std::string& FileName);
[[noreturn]] void RaiseJpegError(int MessageCode);
