#pragma once
// The wireframe of an abutment: core contours, top contour, vertical lines, contour lines and side
// lines, drawn from the current models on every getOutput.

#include "data/records/AbutmentParameters.h"
#include "editor/model/ToolComponent.h"

#include <memory>
#include <string>

namespace KTV
{
class Logger;
}

namespace brandel
{

// The slot fields index the list of polylines of a closed drawing and are recomputed before each.
class AbutmentWireframeComponent : public ToolComponent
{
public:
    AbutmentWireframeComponent(const std::string& name, const CaseId& caseId, int toothNumber,
                               Component* parent, Component* owner);
    ~AbutmentWireframeComponent() override;

    // -1.
    int getId() const override;
    void buildGeometry() override;
    // 0 open, 1 simplified, 2 fit-top, 3 detailed, from "*Model*AbutmentWireframe".
    int getMode() const { return m_mode; }

private:
    int m_verticalLineCount = 20;
    int m_contourLineCount = 3;
    KTV::AbutmentParameters m_parameters;
    int m_topSlotCount = 3;
    int m_topSamples = 100;
    int m_baseVerticalCount = 20;
    int m_verticalCount = 0;
    int m_verticalStep = 1;
    int m_lowerCoreSlot = 0;
    int m_upperCoreSlot = 1;
    int m_topContourSlot = 2;
    int m_firstVerticalSlot = 3;
    int m_lastVerticalSlot = 0;
    int m_firstContourSlot = 0;
    int m_lastContourSlot = 0;
    int m_startSideSlot = 0;
    int m_endSideSlot = 0;
    // 0 open, 1 simplified, 2 fit-top, 3 detailed.
    int m_mode = 0;
    std::shared_ptr<KTV::Logger> m_logger;
};

} // namespace brandel
