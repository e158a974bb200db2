#pragma once
// Part element of the virtual crown over an abutment for the Tolvek design package.

#include "export/views/ExportTextView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class VirtualCrownTolvekXmlView : public ExportTextView
{
public:
    VirtualCrownTolvekXmlView(const std::string& name, brandel::Component* component);
    ~VirtualCrownTolvekXmlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
