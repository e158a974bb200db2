#pragma once
// Crown body STL of a partial cut-back crown, with the abutment STL beside it.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Looks the abutment up after the body is written.
class PcbCrownStlView : public ExportStlView
{
public:
    PcbCrownStlView(const std::string& name, brandel::Component* component);
    ~PcbCrownStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
