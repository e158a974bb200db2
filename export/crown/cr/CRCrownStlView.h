#pragma once
// Crown body STL of a cement-retained crown, with the abutment STL beside it.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

// Stores the crown's export measures; the crown solid's screw-access and counterbore switches are
// put back on every path.
class CRCrownStlView : public ExportStlView
{
public:
    CRCrownStlView(const std::string& name, brandel::Component* component);
    ~CRCrownStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
