#pragma once
// Viewer model file of a screw-retained crown in the case viewer folder.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Decimated to the "ViewModelLOD" share; STL, legacy VTK or VTK XML poly data by the crown's view
// file format.
class SRCrownViewStlView : public ExportStlView
{
public:
    SRCrownViewStlView(const std::string& name, brandel::Component* component);
    ~SRCrownViewStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
