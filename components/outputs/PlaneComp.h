#pragma once
// A plane of the cast-feature context, moved along its normal by distance commands.

#include "components/DataCompMixin.h"
#include "editor/model/ZPRComponent.h"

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

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    double m_offset = 0.0;
    double m_normal[3]{0.0, 0.0, 1.0};
};

} // namespace KTV
