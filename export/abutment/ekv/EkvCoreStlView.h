#pragma once
// Core STL of a healing abutment.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class EkvCoreStlView : public ExportStlView
{
public:
    EkvCoreStlView(const std::string& name, brandel::Component* component);
    ~EkvCoreStlView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;
};

} // namespace KTV
