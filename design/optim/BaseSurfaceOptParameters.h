#pragma once
// The base-surface parameter table (kind word "margin"): width, height and fillet radius of the
// emergence profile on each of the four sides, bounded from the margin, the implant interface and
// the settings.

#include "design/optim/ToothPartOptParameters.h"

#include <string>

namespace KTV
{

// Created by the abutment's emergence-profile fitting for one tooth; every entry goes through
// addDefaultParameter, so every settings key uses the suffix "Default".
class BaseSurfaceOptParameters : public ToothPartOptParameters
{
public:
    // minimumWidth (mm): the lower bound of the four width parameters.
    BaseSurfaceOptParameters(SnapshotMap* snapshots, int tooth, int mode, SetupOptions options,
                             double minimumWidth);
    ~BaseSurfaceOptParameters() override;

    // "margin".
    std::string getKindName() override;
    // Nothing.
    void prepareTeeth() override;
    void buildTable() override;
    // A BaseSurfaceOptParamAdapter for (this table, name, tooth) with the suffix "Default".
    void addKindParameter(const std::string& name, OptParamBounds& bounds, int tooth, double scale,
                          const std::string& suffix) override;
    // The base's addParameter with the suffix "Default".
    virtual void addDefaultParameter(const std::string& name, int tooth, OptParamBounds& bounds,
                                     OptParamAdapter* adapter, double scale);

private:
    double m_minimumWidth = 0.0;
};

} // namespace KTV
