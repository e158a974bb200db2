#pragma once
// The virtual articulator's frame: builds the articulator, draws its frame lines and moves the casts
// and tooth units along its excursion steps. Made by the case model when the articulator is switched
// on; GUI thread only. The articulator is the process-wide one, not owned.

#include "editor/model/ZPRComponent.h"
#include "geometry/curves/Polyline.h"
#include "geometry/transforms/XForm.h"

#include <vtkSmartPointer.h>

#include <array>

class vtkAppendPolyData;
class vtkPolyData;

namespace KTV
{
class QuorvaneCaseComp;
class VirtArticulator;
struct Excursion;
} // namespace KTV

namespace brandel
{

class VAFrameComponent : public ZPRComponent
{
public:
    // The articulator context is opaque: it is handed to the articulator when the frame creates it
    // (the case loading passes the combined arch's upper arch).
    VAFrameComponent(const std::string& name, const CaseId& caseId, int toothNumber, void* articulatorContext,
                     Component* parent, KTV::QuorvaneCaseComp* caseComponent, Component* upperCast,
                     Component* lowerCast);
    ~VAFrameComponent() override;

    // -1: no kind of its own.
    int getId() const override;

    // Any event rebuilds the geometry.
    void handleEvent(KTV::Command& command) override;
    vtkSmartPointer<vtkPolyData> getOutput() override;
    // Creates the articulator and the frame lines.
    virtual void buildGeometry();

    // Moves one cast and its tooth units by an excursion step's transform (invert) or its inverse; in
    // slider mode (the articulator's viewFlag) the cast moves on, otherwise it goes back to its start.
    void moveCast(int step, bool invert);
    void moveCasts(int fromStep, int toStep);
    // Moves the frame to an excursion step.
    void moveUL(int step);
    void moveULs(int firstStep, int secondStep);
    void moveCondyle(double first, double second);
    // The articulator's current excursion step; 0 before the articulator exists.
    int getCurrentStep() const;

    bool getMoveUpper() const { return m_moveUpper; }
    void setMoveUpper(bool moveUpper) { m_moveUpper = moveUpper; }

private:
    KTV::VirtArticulator* m_articulator = nullptr;
    vtkSmartPointer<vtkPolyData> m_output;
    vtkSmartPointer<vtkPolyData> m_upperFrameLines;
    vtkSmartPointer<vtkPolyData> m_lowerFrameLines;
    KTV::Polyline m_upperPolyline;
    KTV::Polyline m_lowerPolyline;
    Component* m_upperCast = nullptr;
    Component* m_lowerCast = nullptr;
    KTV::QuorvaneCaseComp* m_caseComponent = nullptr;
    void* m_articulatorContext = nullptr;
    bool m_moveUpper = true;
    KTV::XForm m_upperCastStart;
    KTV::XForm m_lowerCastStart;
    std::array<KTV::XForm, 33> m_toothStart;
    vtkSmartPointer<vtkAppendPolyData> m_appender;

    // The upper outline and the lower triangle from the articulator's data, in case coordinates.
    void rebuildLines();
    // The articulator's current excursion; null before the articulator exists with data.
    const KTV::Excursion* currentExcursion() const;
};

} // namespace brandel
