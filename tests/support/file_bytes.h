// Writes a file made in memory by the test writers, in one piece.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes Bytes as the whole of FileName; throws std::runtime_error when the
// file cannot be written completely.
void WriteFileBytes(const std::string& FileName, const std::vector<std::uint8_t>& Bytes);
