// Figures for the files that once took far more memory or far more reads
// than their pictures need: rows wider than any buffer with their data
// missing, RLE data running on long after the picture, and a small palette
// bitmap read through the file source.
#pragma once

#include <string>

// Writes the files into Folder and prints, per case, the peak memory of a
// load (Runs samples), the picture and the file size; and the system read
// calls of the palette bitmap.
void MeasureBoundedReads(const std::string& Folder, int Runs);
