#pragma once
// Reader of the 4 x 4 transform files (".tfm") that scanners write.

#include "geometry/transforms/Matrix.h"

#include <string>

namespace KTV
{

// Reads 16 whitespace-separated numbers row by row into elements (0,0) to (3,3) of `m`, then
// two words, the second logged as the file's units (logger "morvane.utils.common").
// Returns false, leaving `m` unchanged, when the file cannot be opened; returns false too
// when fewer than 16 numbers can be read, the elements from the first unreadable number on
// being set to 0. Missing unit words are accepted. Numbers use "." whatever the locale.
// Throws matrix_error when `m` is smaller than 4 x 4.
bool readTransformFile(const std::string& path, Matrix<double>& m);

} // namespace KTV
