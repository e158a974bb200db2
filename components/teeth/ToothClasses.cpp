/*
 * Compares the tooth number with fixed ranges and lists, without a range check: 0 and negative
 * numbers count as upper and as first or third quadrant, while 33 fails every test here.
 */
#include "components/teeth/ToothClasses.h"

namespace KTV
{

bool isAnterior(int t)
{
    return (t >= 6 && t <= 11) || (t >= 22 && t <= 27);
}
bool isCentral(int t)
{
    return t == 8 || t == 9 || t == 24 || t == 25;
}
bool isCanine(int t)
{
    return t == 6 || t == 11 || t == 22 || t == 27;
}
bool isIncisor(int t)
{
    return isAnterior(t) && !isCanine(t);
}
bool isBicuspid(int t)
{
    return isFirstBicuspid(t) || isSecondBicuspid(t);
}
bool isFirstBicuspid(int t)
{
    return t == 5 || t == 12 || t == 21 || t == 28;
}
bool isSecondBicuspid(int t)
{
    return t == 4 || t == 13 || t == 20 || t == 29;
}
bool isUpper(int t)
{
    return t <= 16;
}
bool isFirstOrThirdQuadrant(int t)
{
    return t <= 8 || (t >= 17 && t <= 24);
}

} // namespace KTV
