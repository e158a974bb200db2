#pragma once
// A marker sphere of the cast-feature context.

#include "editor/model/ZPRComponent.h"
#include "geometry/vocabulary/Point3.h"

#include <memory>
#include <string>

namespace KTV
{

class SphereComp : public brandel::ZPRComponent
{
public:
    SphereComp(const brandel::CaseId& caseId, int tooth, double radius, const Point3& centre);
    // The same under the name of the sphere's role.
    SphereComp(const std::string& name, const brandel::CaseId& caseId, int tooth, double radius,
               const Point3& centre);
    ~SphereComp() override;
    virtual int getTypeId() const;
    // Its identifier only.
    bool isA(int typeId) const override;
    int getId() const override;
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // The next output is centred there.
    void setCentre(const Point3& centre) { m_centre = centre; }
    const Point3& getCentre() const { return m_centre; }

private:
    double m_radius = 0.0;
    Point3 m_centre;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace KTV
