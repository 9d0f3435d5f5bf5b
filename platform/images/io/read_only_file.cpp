/*
 * Opens first, because the buffering base needs the file's size at construction.
 */
#include "platform/images/io/read_only_file.h"

TReadOnlyFile::TReadOnlyFile(const std::string& FileName) : TReadOnlyFile(Open(FileName)) {}

TReadOnlyFile::TReadOnlyFile(const TOpened& File)
    : TBufferedSource(File.Size), FHandle(File.Handle) {}
