#pragma once
// The VTK handle widget of a morph-point handle: a middle-button click deletes the morph point.

#include "editor/scene/vtkHandleWidget1.h"

class vtkAbstractWidget;

namespace brandel
{

class MorphPointWidget;

// vtkHandleWidget1's bindings, except that the middle button no longer translates and its release
// deletes the morph point of its owner while crown morphing is on.
class MorphPointVtkHandle : public vtkHandleWidget1
{
public:
    static MorphPointVtkHandle* New();
    vtkTypeMacro(MorphPointVtkHandle, vtkHandleWidget1);

    void setOwner(MorphPointWidget* owner) { m_owner = owner; }
    MorphPointWidget* getOwner() const { return m_owner; }

    // Handler of the widget event Delete.
    static void DeleteAction(vtkAbstractWidget* widget);

protected:
    MorphPointVtkHandle();
    ~MorphPointVtkHandle() override;

private:
    MorphPointVtkHandle(const MorphPointVtkHandle&) = delete;
    void operator=(const MorphPointVtkHandle&) = delete;

    MorphPointWidget* m_owner = nullptr;
};

} // namespace brandel
