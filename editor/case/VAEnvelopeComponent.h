#pragma once
// The envelope of the virtual articulator's excursions, drawn as quads.

#include "editor/model/ZPRComponent.h"

#include <vtkSmartPointer.h>

class vtkPolyData;

namespace brandel
{

class VAEnvelopeComponent : public ZPRComponent
{
public:
    // Tooth number 0; empty output, hidden.
    VAEnvelopeComponent(const std::string& name, const CaseId& caseId, Component* parent);
    ~VAEnvelopeComponent() override;

    // -1: no kind of its own.
    int getId() const override;

    // Any event rebuilds the geometry.
    void handleEvent(KTV::Command& command) override;
    vtkSmartPointer<vtkPolyData> getOutput() override;
    virtual void buildGeometry();

    void updateEnvelope();
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

private:
    vtkSmartPointer<vtkPolyData> m_output;
    bool m_visible = false;
};

} // namespace brandel
