#pragma once
// The crown: its colour by state and the active tooth, and its heat, texture-height and articulator maps.

#include "editor/scene/views/ClipComponentView.h"

class vtkColorTransferFunction;
class vtkPolyDataMapper;

namespace KTV
{
class CrownComp;
} // namespace KTV

namespace brandel
{

class CaseEditor;

// Made by the scene builder, which also hands it the case editor that keeps the crown's morph-point
// handles; runs on the GUI thread.
class CrownComponentView : public ClipComponentView
{
public:
    CrownComponentView(Component* component, const std::string& name);
    ~CrownComponentView() override;

    void update() override;
    void updateColor() override;
    void updateGeometry() override;
    void updateColorMap() override;
    // Red, green and yellow thresholds over the actor's current colour.
    virtual void buildThreeBandHeatMap(double red, double green, double yellow);
    virtual void buildGradientHeatMap(double red, double yellow, double green, double cyan, double blue,
                                      double navy);
    virtual void buildTextureHeightMap();
    virtual void buildArticulatorMap(bool upper, bool useBase);
    virtual void updateHeatMap();
    virtual void updateArticulatorMap();

    // The editor whose morph-point handles follow a morphing crown at each update; null: none.
    void setCaseEditor(CaseEditor* editor) { m_caseEditor = editor; }
    CaseEditor* getCaseEditor() const { return m_caseEditor; }

private:
    // The table on both mappers, with their scalar visibility on.
    void showTable(vtkColorTransferFunction* table);
    void actorColor(double rgb[3]);

    KTV::CrownComp* m_crown = nullptr;
    CaseEditor* m_caseEditor = nullptr;
    vtkPolyDataMapper* m_mapper = nullptr;
};

} // namespace brandel
