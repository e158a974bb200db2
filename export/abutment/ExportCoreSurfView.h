#pragma once
// Core surface STL of an abutment for the lab.

#include "export/abutment/CoreModelStlViewBase.h"

#include <iosfwd>
#include <string>

namespace KTV
{

class ExportCoreSurfView : public CoreModelStlViewBase
{
public:
    static constexpr int kTypeId = 9202;

    ExportCoreSurfView(const std::string& name, brandel::Component* component)
        : CoreModelStlViewBase(name, component, {kTypeId})
    {
    }

protected:
    friend class CoreModelStlViewBase;
    // The coordinate system setting reads "global".
    bool m_caseTransform = false;
    // Global and scanned with an "iTero" scanner.
    bool m_jawRotation = false;
};

} // namespace KTV
