#pragma once
// The crown parameter table (kind "crown"): the parametric table for crowns of the parametric
// record, the anatomical table for crowns of the statistical model.

#include "design/optim/ToothPartOptParameters.h"

#include <map>
#include <string>

namespace KTV
{

class CrownOptParameters : public ToothPartOptParameters
{
public:
    // Builds the table at once for tooth (0 = every tooth of the map); the map is not owned.
    CrownOptParameters(SnapshotMap* snapshots, int tooth, int mode, SetupOptions options);
    ~CrownOptParameters() override;

    // "crown".
    std::string getKindName() override;
    // Sets the facial width offset of teeth 1 to 32 to 0.
    void prepareTeeth() override;
    // The anatomical table when fitACM is set, else the parametric one.
    void buildTable() override;
    // Forwards to the base.
    void addParameter(const std::string& name, int tooth, OptParamBounds& bounds, OptParamAdapter* adapter,
                      double defaultScale, const std::string& suffix) override;

    // Each first clears the table.
    virtual void buildParametricTable();
    virtual void buildAnatomicalTable();
    // A CrownOptParamAdapter for this table, name and tooth, added through addParameter.
    virtual void addCrownParameter(const std::string& name, OptParamBounds& bounds, int tooth, double scale,
                                   const std::string& boundsVariant);

    // Written by the FacialWidthOffset parameter, read by the LingualWidthOffset parameter.
    std::map<int, double>& getFacialWidthOffsets() { return facialWidthOffsets; }

private:
    std::map<int, double> facialWidthOffsets;
};

} // namespace KTV
