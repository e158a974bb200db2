#pragma once
// Product writer of the cement-retained crown.

#include "export/writers/GenExport.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class CementedCrownComp;

// Runs with the views it is given.
class CRCrownExport : public GenExport<CementedCrownComp>
{
public:
    CRCrownExport(CementedCrownComp* component, ExportData* data);
    ~CRCrownExport() override;

    void checkBlankConstraint() override;
    bool write(const std::string& exportFolder, const std::string& viewerFolder,
               std::vector<ExportView*>& views) override;
    std::pair<double, double> getBlankMeasures() override;
    void preparePlacement() override;
    std::vector<ExportView*>* makeViews() override;
};

} // namespace KTV
