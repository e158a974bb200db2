#pragma once
// Product writer of the titanium abutment.

#include "export/writers/GenExport.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class TitaniumAbutmentComp;

// Runs with the views it is given.
class TiExport : public GenExport<TitaniumAbutmentComp>
{
public:
    TiExport(TitaniumAbutmentComp* component, ExportData* data);
    ~TiExport() override;

    void checkBlankConstraint() override;
    bool write(const std::string& exportFolder, const std::string& viewerFolder,
               std::vector<ExportView*>& views) override;
    std::pair<double, double> getBlankMeasures() override;
    void preparePlacement() override;
    std::vector<ExportView*>* makeViews() override;
};

} // namespace KTV
