#pragma once
// The margin parameter table (kind "margin"): heights, widths and their offsets, facial location,
// contour weights, papillae, flat-margin height and emergence start height of each tooth's margin.

#include "design/optim/ToothPartOptParameters.h"

#include <map>
#include <string>

namespace KTV
{

// Created by the automatic set-up's margin phases and the soft-tissue margin adjustment; every
// settings key uses the suffix "Default".
class MarginOptParameters : public ToothPartOptParameters
{
public:
    // tooth 0 = every tooth of the map; the map is not owned.
    MarginOptParameters(SnapshotMap* snapshots, int tooth, int mode, SetupOptions options);
    ~MarginOptParameters() override;

    // "margin".
    std::string getKindName() override;
    // Both offsets of teeth 1 to 32 := 0.
    void prepareTeeth() override;
    void buildTable() override;
    // The base's addParameter with the suffix "Default"; the given suffix is ignored.
    void addParameter(const std::string& name, int tooth, OptParamBounds& bounds, OptParamAdapter* adapter,
                      double defaultScale, const std::string& suffix) override;
    // A MarginOptParamAdapter for (this table, name, tooth) with the suffix "Default".
    void addKindParameter(const std::string& name, OptParamBounds& bounds, int tooth, double scale,
                          const std::string& suffix) override;

    // Read by the lingual and right adapters of the same tooth (mm).
    std::map<int, double>& getFacialOffsets() { return facialOffsets; }
    std::map<int, double>& getLeftOffsets() { return leftOffsets; }

private:
    std::map<int, double> facialOffsets;
    std::map<int, double> leftOffsets;
};

} // namespace KTV
