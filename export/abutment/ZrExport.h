#pragma once
// Product writer of the zirconia abutment.

#include "export/writers/GenExport.h"

#include <string>
#include <utility>
#include <vector>

namespace KTV
{

class ZirconiaAbutmentComp;

// Runs with the views it is given.
class ZrExport : public GenExport<ZirconiaAbutmentComp>
{
public:
    ZrExport(ZirconiaAbutmentComp* component, ExportData* data);
    ~ZrExport() override;

    void checkBlankConstraint() override;
    bool write(const std::string& exportFolder, const std::string& viewerFolder,
               std::vector<ExportView*>& views) override;
    std::pair<double, double> getBlankMeasures() override;
    void preparePlacement() override;
    std::vector<ExportView*>* makeViews() override;
};

} // namespace KTV
