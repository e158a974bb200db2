#pragma once
// The implant under a supra-structure tooth shown as a plain cylinder along the unit's y axis.

#include "editor/model/ZPRComponent.h"
#include "geometry/vocabulary/Point3.h"

#include <memory>
#include <string>

namespace KTV
{

// Number tooth + 600; 40 mm long, radius half the interface diameter once loaded.
class ImplantCylinderComp : public brandel::ZPRComponent
{
public:
    // The unit is not used; the creator adds the component.
    ImplantCylinderComp(const std::string& name, const brandel::CaseId& caseId, int tooth,
                        brandel::Component* unit);
    ~ImplantCylinderComp() override;
    int getId() const override;
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // The interface diameter of the tooth's case item.
    void dbselect(Command& command) override;
    // True for 9243 only.
    bool isA(int typeId) const override;
    virtual ImplantCylinderComp* clone() const;
    virtual int getTypeId() const;

    double getHeight() const { return m_height; }
    double getRadius() const { return m_radius; }
    const Point3& getLabelPosition() const { return m_labelPosition; }
    bool getViewFlag() const { return m_viewFlag; }
    const std::string& getLabelText() const { return m_labelText; }

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    double m_height = 40.0;
    double m_radius = 4.0;
    Point3 m_labelPosition;
    bool m_viewFlag = false;
    std::string m_labelText;
};

} // namespace KTV
