#pragma once
// A custom morph point of a statistical crown as a draggable, deletable sphere.

#include "editor/3DWidgets/CrownHandleWidget.h"

namespace brandel
{

// Sits on the morph point's vertex; a drag sends the crown an anatomical-shape command that moves
// the point to the dragged position. Its VTK widget is a MorphPointVtkHandle, on which a middle click
// deletes the point while crown morphing is on. Made by the case editor's morph-point factory.
class MorphPointWidget : public CrownHandleWidget
{
public:
    MorphPointWidget(Component* component, const std::string& viewName);
    ~MorphPointWidget() override;

    // The plain handle widget behaviour.
    void setVisible(bool visible) override;
    void applyValue(double value) override;
    // The vertex of the morph point in the crown's current mesh.
    void getHandlePosition(double position[3]) override;
    void getLineEnds(double p1[4], double p2[4]) override;
    // The same vertex as getHandlePosition.
    void getLocalHandlePosition(double position[3]) override;
    // A MorphPointVtkHandle owned by this widget.
    vtkHandleWidget1* createVtkWidget() override;
    // Forwards only a change of state.
    void setEnabled(bool on) override;

    int getMorphPointId() const { return m_morphPointId; }
    void setMorphPointId(int vertexId) { m_morphPointId = vertexId; }
    // The case editor that made the handle (not owned): a delete keeps a paired crown's handles in step.
    void setCaseEditor(CaseEditor* editor) { m_caseEditor = editor; }
    CaseEditor* getCaseEditor() const { return m_caseEditor; }

private:
    int m_morphPointId = 0;
    CaseEditor* m_caseEditor = nullptr;
};

} // namespace brandel
