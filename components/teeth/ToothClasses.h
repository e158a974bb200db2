#pragma once
// Tooth-class tests on Universal tooth numbers (1-16 upper, 17-32 lower; 0 counts as upper).

namespace KTV
{

// 6-11, 22-27.
bool isAnterior(int tooth);
// 8, 9, 24, 25.
bool isCentral(int tooth);
// 6, 11, 22, 27.
bool isCanine(int tooth);
// Anterior and not canine.
bool isIncisor(int tooth);
// 4, 5, 12, 13, 20, 21, 28, 29.
bool isBicuspid(int tooth);
// 5, 12, 21, 28.
bool isFirstBicuspid(int tooth);
// 4, 13, 20, 29.
bool isSecondBicuspid(int tooth);
// tooth <= 16.
bool isUpper(int tooth);
// tooth <= 8 or 17-24.
bool isFirstOrThirdQuadrant(int tooth);

} // namespace KTV
