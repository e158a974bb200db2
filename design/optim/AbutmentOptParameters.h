#pragma once
// The abutment parameter table (kind "abutment"): cusp, fossa, bevel and shoulder dimensions and,
// when asked, crown axis angles, cusp angle, path of insertion and margin heights.

#include "design/optim/ToothPartOptParameters.h"
#include "geometry/vocabulary/Vector3.h"

#include <map>
#include <string>

namespace KTV
{

class QuorvaneCaseComp;

// Created by the abutment's fit to the crown for one pass; every settings key uses the suffix
// "Default".
class AbutmentOptParameters : public ToothPartOptParameters
{
public:
    // tooth 0 = every tooth of the map; caseComp finds each tooth's abutment (not owned).
    AbutmentOptParameters(SnapshotMap* snapshots, int tooth, int mode, SetupOptions options,
                          QuorvaneCaseComp* caseComp);
    ~AbutmentOptParameters() override;

    // "abutment".
    std::string getKindName() override;
    void prepareTeeth() override;
    void buildTable() override;
    // The base's addParameter with the suffix "Default"; the given suffix is ignored.
    void addParameter(const std::string& name, int tooth, OptParamBounds& bounds, OptParamAdapter* adapter,
                      double defaultScale, const std::string& suffix) override;
    // An AbutmentOptParamAdapter for (this table, name, tooth) with the suffix "Default".
    void addKindParameter(const std::string& name, OptParamBounds& bounds, int tooth, double scale,
                          const std::string& suffix) override;

    // The saved direction of the tooth turned by its zenith and azimuth offsets (degrees); keeps
    // its length.
    Vector3 computePoiDirection(int tooth);

    std::map<int, double>& getZenithOffsets() { return zenithOffsets; }
    std::map<int, double>& getAzimuthOffsets() { return azimuthOffsets; }

private:
    std::map<int, Vector3> savedDirections;
    std::map<int, double> zenithOffsets;
    std::map<int, double> azimuthOffsets;
    QuorvaneCaseComp* m_caseComp = nullptr; // not owned
};

} // namespace KTV
