#pragma once
// Crown body STL of a Dovren crown with its counterbore cut.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Stores no measures.
class DovrenCrownStlView : public ExportStlView
{
public:
    DovrenCrownStlView(const std::string& name, brandel::Component* component);
    ~DovrenCrownStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
