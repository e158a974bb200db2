/*
 * Declares the Dovren crown's steps as overrides of GenExport for CementedCrownComp, so code that
 * holds the base reaches them by virtual call.
 */
#pragma once
// Product writer of the Dovren crown.

#include "export/writers/GenExport.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class CementedCrownComp;

// Runs with its own views.
class DovrenCrownExport : public GenExport<CementedCrownComp>
{
public:
    DovrenCrownExport(CementedCrownComp* component, ExportData* data);
    ~DovrenCrownExport() override;

    void checkBlankConstraint() override;
    void appendViews(std::vector<ExportView*>& views) override;
    bool write(const std::string& exportFolder, const std::string& viewerFolder,
               std::vector<ExportView*>& views) override;
    std::pair<double, double> getBlankMeasures() override;
    void preparePlacement() override;
    // A raw pointer to a vector of raw pointers: the type does not say who frees either level.
    std::vector<ExportView*>* makeViews() override;
};

} // namespace KTV
