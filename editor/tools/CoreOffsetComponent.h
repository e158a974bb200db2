#pragma once
// The abutment core curves offset by the ideal crown thickness.

#include "editor/model/ToolComponent.h"
#include "geometry/vocabulary/Point3.h"

#include <string>
#include <vector>

namespace brandel
{

// Reads "*Constants*IdealCrownThickness" and "*CoreOffset*NumberOfLines" once, at construction.
class CoreOffsetComponent : public ToolComponent
{
public:
    CoreOffsetComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent,
                        Component* owner);
    ~CoreOffsetComponent() override;

    // -1.
    int getId() const override;
    // The offset core curves with their connecting lines.
    void buildGeometry() override;
    // Every point moved outward by distance, horizontally from the y axis.
    std::vector<KTV::Point3> offsetRadially(const std::vector<KTV::Point3>& points, double distance);

private:
    double m_idealCrownThickness = 2.0;
    int m_numberOfLines = 15;
};

} // namespace brandel
