#pragma once
// A designed crown taken as an obstruction of the articulator's jaw motion: the crown copy of the
// articulator data loader (case coordinates) and the vertices searched for contacts. Owned by VADATA,
// searched by the excursion manager on the GUI thread.

#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class CObj3D;
class XForm;

struct ArticulatorObstruction
{
    // Empties points, basePoints and pointIndices; contactCount 0.
    void reset();
    // Every crown vertex nearer than 1e7 to the opposing cast or to an opposing crown.
    void selectPoints(CObj3D& opposingCast, const std::vector<CObj3D*>& opposingCrowns);
    // Every point becomes the transform applied to its base point.
    void movePoints(const XForm& transform);
    // Contact search of the points against another object along d (-d for a lower crown); own
    // contacts and the other object's hit triangle vertices are appended; a gap below gap (start
    // FLT_MAX) sets gap and point. Threshold 0.127 with castsGiven, else 0.005. Returns the count.
    int findContacts(const Vector3& d, CObj3D& other, std::vector<int>& otherContacts, Point3& point,
                     double& gap, bool castsGiven);

    CObj3D* crownObject = nullptr; // not owned
    std::vector<Point3> points;
    std::vector<Point3> basePoints;
    std::vector<int> pointIndices;
    std::vector<int> contacts;
    int contactCount = 0;
    bool upper = false;
    std::string name; // the tooth number as decimal text
};

using ObstructionList = std::vector<std::unique_ptr<ArticulatorObstruction>>;

} // namespace KTV
