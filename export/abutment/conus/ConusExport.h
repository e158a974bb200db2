#pragma once
// Product writer of the conus abutment.

#include "export/writers/GenExport.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class ConusAbutmentComp;

// Runs with the views it is given.
class ConusExport : public GenExport<ConusAbutmentComp>
{
public:
    ConusExport(ConusAbutmentComp* component, ExportData* data);
    ~ConusExport() override;

    void checkBlankConstraint() override;
    bool write(const std::string& exportFolder, const std::string& viewerFolder,
               std::vector<ExportView*>& views) override;
    std::pair<double, double> getBlankMeasures() override;
    void preparePlacement() override;
    std::vector<ExportView*>* makeViews() override;
};

} // namespace KTV
