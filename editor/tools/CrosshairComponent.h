#pragma once
// The crosshair drawn over a tooth: its extents, the cusp location and angle and the scale lines.

#include "editor/model/ToolComponent.h"

#include <string>

namespace brandel
{

// The owner is the abutment, screw-retained crown or crown the crosshair belongs to. The drawing is
// rebuilt lazily, only when the values changed.
class CrosshairComponent : public ToolComponent
{
public:
    CrosshairComponent(const std::string& name, const CaseId& caseId, int toothNumber, Component* parent,
                       Component* owner);
    ~CrosshairComponent() override;

    // -1.
    int getId() const override;
    // Rebuilds the output when refreshValues reports a change.
    void buildGeometry() override;
    virtual void getCrosshairValues(double& depth, double& cuspLocation, double& cuspAngle, double& width,
                                    double& height) = 0;

    // True when the drawing must be rebuilt.
    bool refreshValues();
    // Whether the drawing includes the dashed scale and the offset line (the next build applies it).
    void setShowScale(bool show) { m_showScale = show; }
    bool getShowScale() const { return m_showScale; }
    // Layout values for the label views (mm).
    double getLabelOffset() const { return m_labelOffset; }
    double getLabelHeight() const { return m_labelHeight; }

private:
    bool m_showScale = true;
    bool m_builtWithScale = false;
    double m_cuspLocation = 0.0;
    double m_height = 8.0;
    double m_width = 8.0;
    double m_depth = 10.0;
    double m_scaleOffset = 4.0;
    double m_sideOffset = 8.0;
    double m_labelOffset = 8.0;
    double m_labelHeight = 0.1;
    double m_cuspAngle = 0.0;
};

} // namespace brandel
