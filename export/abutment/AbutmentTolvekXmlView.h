#pragma once
// Tolvek part element of an abutment.

#include "export/views/ExportView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

// definition opens the file and runs body; body is false when the component is no abutment.
class AbutmentTolvekXmlView : public ExportView
{
public:
    AbutmentTolvekXmlView(const std::string& name, brandel::Component* component);
    ~AbutmentTolvekXmlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
