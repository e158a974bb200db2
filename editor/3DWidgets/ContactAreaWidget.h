#pragma once
// The flat contact position of an anatomical crown's left or right proximal contact.

#include "editor/3DWidgets/CrownHandleWidget.h"

#include <vector>

class vtkPolyData;

namespace KTV
{
class Point3;
}

namespace brandel
{

namespace detail
{
// The points q - centre + (shiftX, 0, 0), one (0, 0, 0) when there is none, triangulated in their
// best-fitting plane (offset 2) and reduced to their surface, into out.
void buildContactPatch(const std::vector<KTV::Point3>& outline, const KTV::Point3& centre, double shiftX,
                       vtkPolyData* out);
} // namespace detail

// A custom crown handle drawn as the translucent outline of the statistical crown's contact area
// around the contact vertex. Made by the case editor's contact-area factory for anatomical crowns.
class ContactAreaWidget : public CrownHandleWidget
{
public:
    // Throws std::bad_cast when the component is no crown component.
    ContactAreaWidget(Component* component, const std::string& viewName);
    // Releases the area data.
    ~ContactAreaWidget() override;

    // The area data after rebuilding it.
    vtkPolyData* getCustomHandleData() override;

private:
    KTV::CrownComp& m_crownRef;
    vtkPolyData* m_areaData = nullptr;
};

} // namespace brandel
