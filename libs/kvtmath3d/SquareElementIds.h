#pragma once

namespace kvt {

// The cube numbering in two dimensions: id = mask * 4 + offset, mask bits x = 1, y = 2 (bits 2
// and 3), offset bits x = 1, y = 2 (bits 0 and 1) for the element's lowest corner.
namespace SquareElementIds {

enum Vertex : unsigned { Vertex00 = 0, Vertex10 = 1, Vertex01 = 2, Vertex11 = 3 };

enum Edge : unsigned {
  EdgeX0 = 4,
  EdgeX1 = 6, // along x, at y = 0 and y = 1
  EdgeY0 = 8,
  EdgeY1 = 9 // along y, at x = 0 and x = 1
};

enum Square : unsigned { SquareXY = 12 };

} // namespace SquareElementIds
} // namespace kvt
