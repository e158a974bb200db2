#pragma once
// Core surface STL of an abutment for the lab.

#include "export/views/ExportStlView.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class ExportCoreSurfView : public ExportStlView
{
public:
    ExportCoreSurfView(const std::string& name, brandel::Component* component);
    ~ExportCoreSurfView() override;

    bool definition(std::string path) override;
    bool body(std::ostream& out) override;
    int getTypeId() const override;
    bool isA(int typeId) const override;

protected:
    // The coordinate system setting reads "global".
    bool m_caseTransform = false;
    // Global and scanned with an "iTero" scanner.
    bool m_jawRotation = false;
};

} // namespace KTV
