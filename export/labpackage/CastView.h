#pragma once
// Writers of the cast view file of the guide package: the casts of a case with their stored
// transforms.

#include <iosfwd>
#include <string>

namespace KTV
{

struct Transformer;

// The type text of a cast index: 0 "Unknown", 1 "Upper", 2 "Lower", 3 "UpperRestoration",
// 4 "LowerRestoration"; "Unknown" outside.
std::string castTypeText(int castIndex);

// indent + <location locPath="path"></location> and a line end.
void writeCastLocation(std::ostream& out, const std::string& path, const std::string& indent);

// One cast element over eight lines: the opening line at indent, the six attributes (aliasType,
// model, modelCS, format, fileName, transform) at indent plus six blanks, the closing tag at
// indent.
void writeCastElement(std::ostream& out, int castIndex, int aliasIndex, const std::string& modelCS,
                      const std::string& model, const std::string& fileName, const std::string& format,
                      const Transformer& transform, const std::string& indent);

// The sixteen elements row by row, single blanks between, at four significant digits.
void writeTransformValues(std::ostream& out, const Transformer& transform);

} // namespace KTV
