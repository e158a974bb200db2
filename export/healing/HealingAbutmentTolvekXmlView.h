#pragma once
// Part element of a healing abutment for the Tolvek design package.

#include "export/views/ExportView.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KTV
{

class HealingAbutmentTolvekXmlView : public ExportView
{
public:
    HealingAbutmentTolvekXmlView(const std::string& name, brandel::Component* component);
    ~HealingAbutmentTolvekXmlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
