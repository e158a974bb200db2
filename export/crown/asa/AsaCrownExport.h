#pragma once
// Product writer of the cement-retained crown with angulated screw access.

#include "export/writers/GenExport.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class CementedCrownComp;

// Runs with its own views.
class AsaCrownExport : public GenExport<CementedCrownComp>
{
public:
    AsaCrownExport(CementedCrownComp* component, ExportData* data);
    ~AsaCrownExport() override;

    void checkBlankConstraint() override;
    void appendViews(std::vector<ExportView*>& views) override;
    bool write(const std::string& exportFolder, const std::string& viewerFolder,
               std::vector<ExportView*>& views) override;
    std::pair<double, double> getBlankMeasures() override;
    void preparePlacement() override;
    std::vector<ExportView*>* makeViews() override;
};

} // namespace KTV
