/*
 * Throws TImageError with either the caller's text or one built here from a file name or code.
 */
#include "platform/images/image_error.h"

void RaiseImageError(const std::string& Message) { throw TImageError(Message); }

void RaiseCannotOpenFile(const std::string& FileName) {
  throw TImageError("Cannot open file " + FileName);
}

void RaiseJpegError(int MessageCode) {
  throw TImageError("JPEG error #" + std::to_string(MessageCode));
}
