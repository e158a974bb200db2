#pragma once
// Snapshot of every parameter record that shapes one tooth unit's design.

#include "data/records/AbutmentParameters.h"
#include "data/records/CrownBottomParameters.h"
#include "data/records/CrownOffsetParameters.h"
#include "data/records/CrownParameters.h"
#include "data/records/DataObject.h"
#include "data/records/MarginParameters.h"
#include "data/records/TransformParameters.h"
#include "geometry/vocabulary/Vector3.h"

#include <iosfwd>

namespace KTV
{

// Filled by the tooth unit from its parts; the design solver keeps the last solved snapshot and
// solves a unit again when the current one differs; update commands keep one to restore from.
// Owns its records by value. Its own modified flag is independent of the members' flags.
class ToothUnitParameters : public DataObject
{
public:
    ToothUnitParameters() = default;
    ToothUnitParameters(const ToothUnitParameters& other);
    ToothUnitParameters& operator=(const ToothUnitParameters& other);
    ~ToothUnitParameters() override;

    // Assigns every member record (each marks itself) and copies poi, abutmentMode and
    // crownContactFlag; the snapshot's own flag is left as it is.
    void copy(const ToothUnitParameters& other);
    // Every member record equal by its own comparison, poi exactly equal, mode and flag equal.
    bool equals(const ToothUnitParameters& other) const;
    bool operator!=(const ToothUnitParameters& other) const { return !equals(other); }
    // Reads a crown parameter dump and then a margin parameter dump; a member that differs from
    // what was read takes it and marks the snapshot.
    void readCrownAndMargin(std::istream& in);

    AbutmentParameters abutmentParameters;
    TransformParameters abutmentTransform;
    MarginParameters marginParameters;
    TransformParameters marginTransform;
    CrownParameters crownParameters;
    CrownOffsetParameters crownOffsetParameters;
    CrownOffsetParameters tempCrownOffsetParameters;
    TransformParameters crownTransform;
    Vector3 poi{0.0, 0.0, 0.0};
    int abutmentMode = -1;
    bool crownContactFlag = false;
    AbutmentParameters rootSurfaceAbutmentParameters;
    CrownBottomParameters crownBottomParameters;
};

} // namespace KTV
