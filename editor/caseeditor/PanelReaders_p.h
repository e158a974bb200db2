#pragma once
// Steps shared by the product case editor's panel readers; included only by this folder.

#include <string>

namespace brandel
{

class CaseModel;

namespace detail
{

// The per-tooth double the case model keeps under the key, asked through the bus ("ToothUnit",
// tooth, key). 0.0 without a model; an answer that is not a double throws boost::bad_any_cast.
double askCaseModelNumber(const CaseModel* model, int toothNumber, const std::string& key);

// The panel's mesial and distal values of a left/right pair: mesial is left in the first and
// third quadrants (teeth 1-8 and 17-24), right elsewhere.
inline double mesialOf(bool firstOrThirdQuadrant, double left, double right)
{
    return firstOrThirdQuadrant ? left : right;
}
inline double distalOf(bool firstOrThirdQuadrant, double left, double right)
{
    return firstOrThirdQuadrant ? right : left;
}

// A stored mesial-distal tilt as the panel shows it (degrees): 180 - angle in the first and third
// quadrants, so that left and right read the same on both sides of the arch.
inline double shownMdAngle(bool firstOrThirdQuadrant, double angleMd)
{
    return firstOrThirdQuadrant ? 180.0 - angleMd : angleMd;
}

} // namespace detail
} // namespace brandel
