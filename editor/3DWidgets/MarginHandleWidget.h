#pragma once
// The margin-line markers of an abutment: heights, widths and positions at the cardinal points,
// contour widths and weights, papillae and emergence heights.

#include "editor/3DWidgets/HandleWidget.h"

namespace KTV
{
class AbutmentComp;
class AbutmentParameters;
class Margin;
class MarginParameters;
} // namespace KTV

namespace brandel
{

// One of the 32 margin markers; a drag becomes one value handed as an update-expression command to
// the margin, abutment and base-surface components. For a Dovren crown the model and records are the
// tooth-root surface's, chosen once at construction. Made by the case editor's margin handle set.
class MarginHandleWidget : public HandleWidget
{
public:
    MarginHandleWidget(Component* component, const std::string& viewName);
    ~MarginHandleWidget() override;

    void getWorldMatrix(vtkMatrix4x4* matrix) override;
    void applyValue(double value) override;
    void getHandlePosition(double position[3]) override;
    void computeValues(const double position[3], int axis, int direction, int& id, std::vector<int>& ids,
                       std::vector<double>& values) override;
    // From getLocalHandlePosition to getHandlePosition.
    void getLineEnds(double p1[4], double p2[4]) override;
    void getLocalHandlePosition(double position[3]) override;
    void defineHandles() override;

    // The preference's depths by side; all 0 while the depths are not valid.
    void getDepths(double& facial, double& lingual, double& left, double& right);

private:
    KTV::AbutmentComp* m_abutment = nullptr;
    KTV::Margin* m_marginModel = nullptr;
    KTV::AbutmentParameters* m_abutmentParameters = nullptr;
    KTV::MarginParameters* m_marginParameters = nullptr;
    bool m_depthsValid = true;
    double m_facialDepth = 0.0;
    double m_leftDepth = 0.0;
    double m_rightDepth = 0.0;
    double m_lingualDepth = 0.0;
    bool m_isDovren = false;
    bool m_useAbutmentMarginDepth = false;
};

} // namespace brandel
