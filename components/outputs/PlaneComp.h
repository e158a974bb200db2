#pragma once
// A plane of the cast-feature context, moved along its normal by distance commands.

#include "components/DataCompMixin.h"
#include "editor/model/ZPRComponent.h"
#include "geometry/vocabulary/Point3.h"
#include "geometry/vocabulary/Vector3.h"

#include <memory>
#include <string>

namespace KTV
{

class PlaneComp : public brandel::ZPRComponent, public DataCompMixin
{
public:
    PlaneComp(const std::string& name, const brandel::CaseId& caseId, int tooth);
    ~PlaneComp() override;
    virtual int getTypeId() const;
    // Its identifier only.
    bool isA(int typeId) const override;
    int getId() const override;
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // Distance commands push the plane; 9308 flips the normal; anything else: the base handling.
    void handleEvent(Command& command) override;
    // The rectangle centred at centre, width along the first unit axis and height along the second.
    void place(const Point3& centre, const Vector3& firstAxis, const Vector3& secondAxis, double width,
               double height);
    const double* getNormal() const { return m_normal; }
    double getOffset() const { return m_offset; }
    // The source's centre (x, y, z).
    const double* getCenter() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    double m_offset = 0.0;
    double m_normal[3]{0.0, 0.0, 1.0};
};

} // namespace KTV
