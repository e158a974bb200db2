#pragma once
// Body of a screw-retained crown; a crown that is not zirconia is written in its viewer frame.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Stores the export measures, with the counterbore height, always in the export frame.
class SRCrownStlView : public ExportStlView
{
public:
    SRCrownStlView(const std::string& name, brandel::Component* component);
    ~SRCrownStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
