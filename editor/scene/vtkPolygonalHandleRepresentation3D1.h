#pragma once
// A polygonal 3D handle that uses a shared picker, can be constrained to an axis of a given frame,
// shows a label and starts interactions only for its buttons.

#include <vtkHandleRepresentation.h>
#include <vtkWeakPointer.h>

class vtkAbstractTransform;
class vtkActor;
class vtkCellPicker;
class vtkFollower;
class vtkMatrix4x4;
class vtkMatrixToLinearTransform;
class vtkPolyData;
class vtkPolyDataMapper;
class vtkProperty;
class vtkTransformPolyDataFilter;
class vtkVectorText;

class vtkPolygonalHandleRepresentation3D1 : public vtkHandleRepresentation
{
public:
    // Events fired while the pointer enters or leaves the handle.
    enum
    {
        HandleHoverEvent = 776656,
        HandleLeaveEvent = 776657
    };

    static vtkPolygonalHandleRepresentation3D1* New();
    vtkTypeMacro(vtkPolygonalHandleRepresentation3D1, vtkHandleRepresentation);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    virtual void SetOffset(double offset[3]);
    virtual void SetOffset(double x, double y, double z);
    virtual void GetOffset(double offset[3]);
    virtual void GetOffset(double& x, double& y, double& z);
    virtual double* GetOffset();
    virtual vtkProperty* GetProperty();
    virtual vtkProperty* GetSelectedProperty();
    virtual vtkAbstractTransform* GetTransform();
    virtual void SetLabelVisibility(vtkTypeBool visible);
    virtual vtkTypeBool GetLabelVisibility();
    virtual void LabelVisibilityOn();
    virtual void LabelVisibilityOff();
    virtual void SetLabelText(const char* text);
    virtual void SetLabelTextScale(double scale[3]);
    virtual double* GetLabelTextScale();
    // -1 free, 0, 1 or 2 an axis of the constraint frame.
    virtual void SetConstraintAxis(int axis);
    virtual int GetConstraintAxis();
    // The frame of the constraint axis (a reference is held); null means world axes.
    virtual void SetConstraintMatrix(vtkMatrix4x4* matrix);
    virtual vtkMatrix4x4* GetConstraintMatrix();
    virtual vtkObject* GetHandleWidget();
    // The owning widget; a reference is held.
    virtual void SetHandleWidget(vtkObject* widget);
    virtual int GetButtonMask();
    // Adds buttons (Qt's flags: 1 left, 2 right, 4 middle) that may start an interaction.
    void AddButtonMask(int buttons) { ButtonMask |= buttons; }

    void GetActors(vtkPropCollection* props) override;
    double* GetBounds() override;
    void ShallowCopy(vtkProp* prop) override;
    int RenderOpaqueGeometry(vtkViewport* viewport) override;
    int RenderTranslucentPolygonalGeometry(vtkViewport* viewport) override;
    vtkTypeBool HasTranslucentPolygonalGeometry() override;
    void ReleaseGraphicsResources(vtkWindow* window) override;
    void BuildRepresentation() override;
    void StartWidgetInteraction(double eventPosition[2]) override;
    void WidgetInteraction(double eventPosition[2]) override;
    int ComputeInteractionState(int x, int y, int modify) override;
    void Highlight(int highlight) override;
    void SetDisplayPosition(double position[3]) override;
    void SetWorldPosition(double position[3]) override;

    // The handle's polygon data, input of the transform filter.
    void SetHandle(vtkPolyData* handle);
    // Not owned; picks from its list, which gets the handle actor.
    void SetHandlePicker(vtkCellPicker* picker);
    // The actor that draws the handle.
    vtkActor* GetActor() const { return Actor; }

protected:
    vtkPolygonalHandleRepresentation3D1();
    ~vtkPolygonalHandleRepresentation3D1() override;

    vtkActor* Actor = nullptr;
    vtkPolyDataMapper* Mapper = nullptr;
    vtkTransformPolyDataFilter* HandleTransformFilter = nullptr;
    vtkMatrixToLinearTransform* HandleTransform = nullptr;
    vtkMatrix4x4* HandleTransformMatrix = nullptr;
    // Not counted: the scene owns the shared picker; a weak pointer never dangles.
    vtkWeakPointer<vtkCellPicker> HandlePicker;
    double LastPickPosition[3] = {0, 0, 0};
    double LastEventPosition[2] = {0, 0};
    double Offset[3] = {0, 0, 0};
    int ConstraintAxis = -1;
    vtkProperty* Property = nullptr;
    vtkProperty* SelectedProperty = nullptr;
    int WaitCount = 0;
    vtkMatrix4x4* ConstraintMatrix = nullptr;
    vtkTypeBool LabelVisibility = 0;
    vtkFollower* LabelTextActor = nullptr;
    vtkPolyDataMapper* LabelTextMapper = nullptr;
    vtkVectorText* LabelTextInput = nullptr;
    bool LabelScaleSet = false;
    int ButtonMask = 0;
    // Weak: the widget holds this representation, a counted reference back would keep both alive.
    vtkWeakPointer<vtkObject> HandleWidget;

    // Whether the held mouse buttons may start or continue an interaction.
    bool ButtonsAllowed();
    // Moves the handle by the motion between the pick points along the constraint axis.
    void MoveConstrained(const double pickPoint[4], const double previousPickPoint[4]);

private:
    vtkPolygonalHandleRepresentation3D1(const vtkPolygonalHandleRepresentation3D1&) = delete;
    void operator=(const vtkPolygonalHandleRepresentation3D1&) = delete;
};
