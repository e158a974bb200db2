#pragma once
// The VTK handle widget of a morph-point handle: a middle-button click deletes the morph point.

#include "editor/scene/vtkHandleWidget1.h"

class vtkAbstractWidget;

namespace brandel
{

class MorphPointWidget;

// vtkHandleWidget1's bindings, except that the middle button no longer translates and its release
// deletes the morph point of its owner while crown morphing is on. A middle press on the handle in
// that mode is kept from the interactor style, whose pan would take the release for itself.
class MorphPointVtkHandle : public vtkHandleWidget1
{
public:
    static MorphPointVtkHandle* New();
    vtkTypeMacro(MorphPointVtkHandle, vtkHandleWidget1);

    void setOwner(MorphPointWidget* owner) { m_owner = owner; }
    MorphPointWidget* getOwner() const { return m_owner; }

    // Handler of the widget event Delete.
    static void DeleteAction(vtkAbstractWidget* widget);
    // Handler of the middle press: swallowed while a release there would delete.
    static void PressAction(vtkAbstractWidget* widget);

protected:
    MorphPointVtkHandle();
    ~MorphPointVtkHandle() override;

private:
    // The owner's crown may lose the point: crown morphing on and the event position on the handle.
    bool isDeletableAtEvent();

    MorphPointVtkHandle(const MorphPointVtkHandle&) = delete;
    void operator=(const MorphPointVtkHandle&) = delete;

    MorphPointWidget* m_owner = nullptr;
};

} // namespace brandel
