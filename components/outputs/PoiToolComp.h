#pragma once
// The path of insertion of a restoration shown at one tooth as an arrow.

#include "editor/model/ZPRComponent.h"
#include "geometry/vocabulary/Vector3.h"
#include "services/Logger.h"

#include <memory>
#include <string>

namespace KTV
{

// Number tooth + 500. Without visible no geometry is built.
class PoiToolComp : public brandel::ZPRComponent
{
public:
    PoiToolComp(const std::string& name, const brandel::CaseId& caseId, int tooth, bool visible);
    ~PoiToolComp() override;
    virtual int getTypeId() const;
    // Its identifier only.
    bool isA(int typeId) const override;
    int getId() const override;
    // Any command only runs updateGeometry.
    void handleEvent(Command& command) override;
    vtkSmartPointer<vtkPolyData> getOutput() override;
    void dbselect(Command& command) override;
    // Turns the arrow onto the restoration's current direction.
    void refresh() override;
    int getNumber() const override { return m_number; }
    const Vector3& getDirection() const { return m_direction; }
    bool isVisible() const { return m_visible; }

private:
    LoggerPtr m_logger;
    Vector3 m_direction;
    int m_number = 0;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    bool m_visible = false;
    double m_length = 15.0;
};

} // namespace KTV
