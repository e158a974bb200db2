#pragma once
// Product writer of the screw-retained crown.

#include "export/writers/GenExport.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class SRCrownComp;

// Runs with the views it is given.
class SRCrownExport : public GenExport<SRCrownComp>
{
public:
    SRCrownExport(SRCrownComp* component, ExportData* data);
    ~SRCrownExport() override;

    void checkBlankConstraint() override;
    bool write(const std::string& exportFolder, const std::string& viewerFolder,
               std::vector<ExportView*>& views) override;
    std::pair<double, double> getBlankMeasures() override;
    void preparePlacement() override;
    std::vector<ExportView*>* makeViews() override;
};

} // namespace KTV
