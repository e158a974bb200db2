/*
 * Declares the healing abutment's overrides of the GenExport steps. Views come from appendViews,
 * which makeViews also uses to fill its list, and getBlankMeasures calls preparePlacement itself,
 * so a caller need not place the component first.
 */
#pragma once
// Product writer of the healing abutment.

#include "export/writers/GenExport.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class AbutmentComp;

// Runs with its own views.
class EkvExport : public GenExport<AbutmentComp>
{
public:
    EkvExport(AbutmentComp* component, ExportData* data);
    ~EkvExport() override;

    void checkBlankConstraint() override;
    void appendViews(std::vector<ExportView*>& views) override;
    bool write(const std::string& exportFolder, const std::string& viewerFolder,
               std::vector<ExportView*>& views) override;
    std::pair<double, double> getBlankMeasures() override;
    void preparePlacement() override;
    std::vector<ExportView*>* makeViews() override;
};

} // namespace KTV
