#pragma once
// The movable plane of the measurement tool's plane constraint.

#include <vtkPolyDataSourceWidget.h>

class vtkActor;
class vtkCellPicker;
class vtkConeSource;
class vtkLineSource;
class vtkPlane;
class vtkPlaneSource;
class vtkPolyData;
class vtkPolyDataMapper;
class vtkProp;
class vtkProperty;
class vtkSphereSource;
class vtkTransform;

// Built as VTK's vtkPlaneWidget: a square plane with four corner handles and a two-sided normal
// arrow, moved, rotated, spun, pushed and scaled in the view; picks directly and never registers its
// pickers; adds the handle size factor and an optional key toggle. Reference-counted by VTK.
class CmmPlaneControl : public vtkPolyDataSourceWidget
{
public:
    static CmmPlaneControl* New();
    vtkTypeMacro(CmmPlaneControl, vtkPolyDataSourceWidget);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    // Without an interactor: VTK's error "The interactor must be set prior to enabling/disabling
    // widget".
    void SetEnabled(int enabling) override;
    void PlaceWidget(double bounds[6]) override;
    void PlaceWidget() override { this->Superclass::PlaceWidget(); }
    void PlaceWidget(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax) override
    {
        this->Superclass::PlaceWidget(xmin, xmax, ymin, ymax, zmin, zmax);
    }

    void SetResolution(int resolution);
    int GetResolution();
    // Each updates the plane source and repositions the handles.
    void SetOrigin(double x, double y, double z);
    void SetOrigin(double origin[3]);
    double* GetOrigin();
    void GetOrigin(double origin[3]);
    void SetPoint1(double x, double y, double z);
    void SetPoint1(double point[3]);
    double* GetPoint1();
    void GetPoint1(double point[3]);
    void SetPoint2(double x, double y, double z);
    void SetPoint2(double point[3]);
    double* GetPoint2();
    void GetPoint2(double point[3]);
    void SetCenter(double x, double y, double z);
    void SetCenter(double center[3]);
    double* GetCenter();
    void GetCenter(double center[3]);
    void SetNormal(double x, double y, double z);
    void SetNormal(double normal[3]);
    double* GetNormal();
    void GetNormal(double normal[3]);
    // 0 off, 1 outline, 2 wireframe, 3 surface; clamped.
    virtual void SetRepresentation(int representation);
    virtual int GetRepresentation();
    virtual void SetNormalToXAxis(vtkTypeBool on);
    virtual vtkTypeBool GetNormalToXAxis();
    virtual void SetNormalToYAxis(vtkTypeBool on);
    virtual vtkTypeBool GetNormalToYAxis();
    virtual void SetNormalToZAxis(vtkTypeBool on);
    virtual vtkTypeBool GetNormalToZAxis();
    void GetPolyData(vtkPolyData* polyData);
    // Fills the plane with the plane source's normal and centre.
    void GetPlane(vtkPlane* plane);
    vtkPolyDataAlgorithm* GetPolyDataAlgorithm() override;
    void UpdatePlacement() override;
    void SizeHandles() override;
    virtual vtkProperty* GetHandleProperty();
    virtual vtkProperty* GetSelectedHandleProperty();
    virtual void SetPlaneProperty(vtkProperty* property);
    virtual vtkProperty* GetPlaneProperty();
    virtual vtkProperty* GetSelectedPlaneProperty();

    // Taken at the next SizeHandles; not clamped.
    virtual void SetHandleSizeFactor(double factor);
    virtual double GetHandleSizeFactor();
    virtual void SetKeyToggle(bool on);
    virtual bool GetKeyToggle();
    virtual void SetKeyToggleValue(char value);
    virtual char GetKeyToggleValue();

    enum WidgetState
    {
        Start = 0,
        Moving,
        Scaling,
        Pushing,
        Rotating,
        Spinning,
        Outside
    };

protected:
    CmmPlaneControl();
    ~CmmPlaneControl() override;

    static void ProcessEvents(vtkObject* object, unsigned long event, void* clientData, void* callData);

    void OnLeftButtonDown();
    void OnLeftButtonUp();
    void OnMiddleButtonDown();
    void OnMiddleButtonUp();
    void OnRightButtonDown();
    void OnRightButtonUp();
    void OnMouseMove();
    // The key toggle, after the key-press activation of the observer base.
    void OnChar() override;
    // Steps of the drags, each on the plane source, then PositionHandles.
    void PositionHandles();
    void SelectRepresentation();
    int HighlightHandle(vtkProp* prop);
    void HighlightNormal(int highlight);
    void HighlightPlane(int highlight);
    void MoveOrigin(double* p1, double* p2);
    void MovePoint1(double* p1, double* p2);
    void MovePoint2(double* p1, double* p2);
    void MovePoint3(double* p1, double* p2);
    void Rotate(int X, int Y, double* p1, double* p2, double* vpn);
    void Spin(double* p1, double* p2);
    void Translate(double* p1, double* p2);
    void Scale(double* p1, double* p2, int X, int Y);
    void Push(double* p1, double* p2);
    // The prop under (X, Y) through the picker, picked directly in the current renderer.
    vtkProp* PickProp(int X, int Y, vtkCellPicker* picker);

    int State = Start;
    int Representation = 2;
    vtkTypeBool NormalToXAxis = 0;
    vtkTypeBool NormalToYAxis = 0;
    vtkTypeBool NormalToZAxis = 0;
    vtkActor* PlaneActor = nullptr;
    vtkPolyDataMapper* PlaneMapper = nullptr;
    vtkPlaneSource* PlaneSource = nullptr;
    vtkPolyData* PlaneOutline = nullptr;
    vtkActor** Handle = nullptr;
    vtkPolyDataMapper** HandleMapper = nullptr;
    vtkSphereSource** HandleGeometry = nullptr;
    vtkLineSource* LineSource = nullptr;
    vtkPolyDataMapper* LineMapper = nullptr;
    vtkActor* LineActor = nullptr;
    vtkConeSource* ConeSource = nullptr;
    vtkPolyDataMapper* ConeMapper = nullptr;
    vtkActor* ConeActor = nullptr;
    vtkLineSource* LineSource2 = nullptr;
    vtkPolyDataMapper* LineMapper2 = nullptr;
    vtkActor* LineActor2 = nullptr;
    vtkConeSource* ConeSource2 = nullptr;
    vtkPolyDataMapper* ConeMapper2 = nullptr;
    vtkActor* ConeActor2 = nullptr;
    vtkCellPicker* HandlePicker = nullptr;
    vtkCellPicker* PlanePicker = nullptr;
    vtkActor* CurrentHandle = nullptr;
    vtkTransform* Transform = nullptr;
    vtkProperty* HandleProperty = nullptr;
    vtkProperty* SelectedHandleProperty = nullptr;
    vtkProperty* PlaneProperty = nullptr;
    vtkProperty* SelectedPlaneProperty = nullptr;
    double Normal[3] = {0.0, 0.0, 1.0};
    int LastPickValid = 0;
    double HandleSizeFactor = 1.25;
    bool KeyToggle = false;
    char KeyToggleValue = 'p';

private:
    CmmPlaneControl(const CmmPlaneControl&) = delete;
    void operator=(const CmmPlaneControl&) = delete;
};
