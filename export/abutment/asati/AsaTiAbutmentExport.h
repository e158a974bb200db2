#pragma once
// Product writer of the titanium abutment with angulated screw access.

#include "export/writers/GenExport.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class TitaniumAbutmentComp;

// Runs with its own views.
class AsaTiAbutmentExport : public GenExport<TitaniumAbutmentComp>
{
public:
    AsaTiAbutmentExport(TitaniumAbutmentComp* component, ExportData* data);
    ~AsaTiAbutmentExport() override;

    void checkBlankConstraint() override;
    void appendViews(std::vector<ExportView*>& views) override;
    bool write(const std::string& exportFolder, const std::string& viewerFolder,
               std::vector<ExportView*>& views) override;
    std::pair<double, double> getBlankMeasures() override;
    void preparePlacement() override;
    std::vector<ExportView*>* makeViews() override;
};

} // namespace KTV
