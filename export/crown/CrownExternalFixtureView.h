#pragma once
// External fixture STL of a cement-retained crown.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// True only when the file was written and the crown solid was valid.
class CrownExternalFixtureView : public ExportStlView
{
public:
    static constexpr int kTypeId = 9178;

    CrownExternalFixtureView(const std::string& name, brandel::Component* component);
    ~CrownExternalFixtureView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
};

} // namespace KTV
