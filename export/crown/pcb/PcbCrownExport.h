/*
 * Declares the partial cut-back crown's steps as overrides of GenExport for CementedCrownComp; a
 * signature that drifts from the base stops compiling.
 */
#pragma once
// Product writer of the partial cut-back crown.

#include "export/writers/GenExport.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class CementedCrownComp;

// Runs with its own views.
class PcbCrownExport : public GenExport<CementedCrownComp>
{
public:
    PcbCrownExport(CementedCrownComp* component, ExportData* data);
    ~PcbCrownExport() override;

    void checkBlankConstraint() override;
    void appendViews(std::vector<ExportView*>& views) override;
    bool write(const std::string& exportFolder, const std::string& viewerFolder,
               std::vector<ExportView*>& views) override;
    // Both values are plain doubles, so swapping their order would go unnoticed by the compiler.
    std::pair<double, double> getBlankMeasures() override;
    void preparePlacement() override;
    std::vector<ExportView*>* makeViews() override;
};

} // namespace KTV
