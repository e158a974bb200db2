#pragma once
// Product writer of the temporary crown.

#include "export/writers/GenExport.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class TempCrownComp;

// Runs with its own views.
class TempCrownExport : public GenExport<TempCrownComp>
{
public:
    TempCrownExport(TempCrownComp* component, ExportData* data);
    ~TempCrownExport() override;

    void checkBlankConstraint() override;
    void appendViews(std::vector<ExportView*>& views) override;
    bool write(const std::string& exportFolder, const std::string& viewerFolder,
               std::vector<ExportView*>& views) override;
    std::pair<double, double> getBlankMeasures() override;
    void preparePlacement() override;
    std::vector<ExportView*>* makeViews() override;
};

} // namespace KTV
