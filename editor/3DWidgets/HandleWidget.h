#pragma once
// Base of the draggable 3D handles: one scene view owning one VTK handle widget that drives one or
// more design values.

#include "editor/3DWidgets/HandleDefinition.h"
#include "editor/scene/views/ClipComponentView.h"
#include "geometry/vocabulary/Point3.h"
#include "services/Color.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class vtkAlgorithm;
class vtkMapper;
class vtkMatrix4x4;
class vtkCubeSource;
class vtkHandleWidget1;
class vtkLineSource;
class vtkPolyData;
class vtkPolygonalHandleRepresentation3D1;
class vtkProp;
class vtkTransform;
class vtkTransformPolyDataFilter;

namespace KTV
{
class Logger;
class ToothPartComp;
class Vector3;
} // namespace KTV

namespace brandel
{

class CaseEditor;
class SceneManager;
class vtkWidgetHandleCallback;

// Made by a handle factory of the case editor: constructed, added to a scene manager, configured,
// then given its handle definitions; the first definition builds the VTK side. Subclasses supply the
// handle geometry and the mapping between a dragged position and design values. Owned by its scene
// manager; owns the callback, the representation, the VTK widget, the sources, the filter and the
// transform. GUI thread only.
class HandleWidget : public ClipComponentView
{
public:
    HandleWidget(Component* component, const std::string& viewName);
    ~HandleWidget() override;

    // Hidden while its tooth unit is not the active one; else input, handle, appearance and
    // transform are updated.
    void update() override;
    void setVisible(bool visible) override;
    // The component's world rotation into the handle geometry's transform.
    void updateTransform() override;
    // Empty.
    virtual void updateInput();
    // Moves the representation to the handle's world position and rebuilds the guide line or the
    // custom geometry.
    virtual void updateHandle();
    // Empty.
    virtual void updateAppearance();
    virtual void connectInput(vtkAlgorithm* input);
    void setClipping(bool on, const KTV::Point3& origin, const KTV::Vector3& normal) override;
    virtual void removeClipping();
    // Applies one value to the design value of the current handle id.
    virtual void applyValue(double value) = 0;
    // Component frame when the component transform applies.
    virtual void getHandlePosition(double position[3]) = 0;
    // The (id, value) pairs of a drag to the world position along the picked axis and direction.
    virtual void computeValues(const double position[3], int axis, int direction, int& id,
                               std::vector<int>& ids, std::vector<double>& values) = 0;
    // The two ends of the guide line; both arrive as (0, 0, 0, 1).
    virtual void getLineEnds(double p1[4], double p2[4]) = 0;
    // The reference point of the current handle before placement.
    virtual void getLocalHandlePosition(double position[3]) = 0;
    virtual vtkHandleWidget1* createVtkWidget();
    // Null here.
    virtual vtkPolyData* getCustomHandleData();
    virtual void setEnabled(bool on);
    // The VTK widget is on the interactor, and the callback in the scene's camera watch, only while
    // the handle is enabled and its representation shown (the widget off while seen end-on): the
    // interactor keeps no observers of the hidden handles of other teeth. Rejoining the watch after
    // a camera change runs the camera test once. Called on every change of those states.
    void updateInteraction();
    // As updateInteraction, for the scene's attach of its waiting handles: without the pick that
    // enabling makes at the pointer's last position for the cursor and the hover (the next mouse
    // move makes it).
    void attachWaiting();
    // Whether the VTK widget is enabled on the interactor.
    bool isOnInteractor() const;
    virtual void setHoverTarget(vtkProp* prop);
    virtual void buildCustomHandle();
    // Empty here.
    virtual void buildSpecialHandle();
    // True here.
    virtual bool solveDuringDrag();
    // Fills the id-to-key map; run at the end of configure.
    virtual void defineHandles() = 0;

    // Kind, offset (zero when null), colours, size, line width and tubes; empties the definitions.
    void configure(int kind, const double offset[3], const Color& color, const Color& selectedColor,
                   double size, double lineWidth, bool linesAsTubes);
    // Appends the definition and makes its id current; the first one since configure builds the
    // handle.
    void addHandle(HandleDefinition definition);
    // The axis of the handle meant by a displacement to the world point, and its index in the
    // definitions; -1 for both when no definition or more than one fits.
    int pickHandleAxis(const double worldPoint[3], int& index);
    // The handle position as a point.
    KTV::Point3 getHandlePoint();
    void getHandleWorldPosition(double position[3]);
    // By the component's world matrix (translation zeroed unless withTranslation) when the component
    // transform applies.
    void transformByComponent(double point[3], bool withTranslation);
    Color getHandleColor() const;
    Color getSelectedHandleColor() const;
    bool hasHandleId(int id) const;
    // The active handle id kept by the scene manager; -1 when none is active.
    int getSceneActiveHandleId() const;
    // The polygonal handle drawn for the widget; null before the first definition.
    vtkPolygonalHandleRepresentation3D1* getRepresentation() const { return m_representation; }
    void setSceneActiveHandleId(int id);

protected:
    // The handle factories and the handle sets set the fade modes; the callback runs the drag
    // protocol on the widget's state.
    friend class CaseEditor;
    friend class vtkWidgetHandleCallback;

    int m_kind = 0;
    int m_markerIsCube = 0;
    std::vector<int> m_ids;
    std::vector<int> m_axes;
    std::vector<int> m_directions;
    std::array<double, 3> m_offset{};
    Color m_color;
    Color m_selectedColor;
    double m_size = 0.0;
    double m_lineWidth = 0.0;
    KTV::ToothPartComp* m_toothPart = nullptr;
    int m_currentHandleId = -1;
    vtkTransformPolyDataFilter* m_transformFilter = nullptr;
    vtkTransform* m_transform = nullptr;
    int m_applyComponentTransform = 1;
    vtkPolygonalHandleRepresentation3D1* m_representation = nullptr;
    vtkHandleWidget1* m_vtkWidget = nullptr;
    vtkCubeSource* m_cubeSource = nullptr;
    bool m_trackCamera = true;
    double m_hideAngle = 45.0;
    // Index 2 x axis + (0 negative, 1 positive direction); a rule is (threshold degrees, opacity).
    std::array<bool, 6> m_fadeMode{{true, true, true, true, true, true}};
    std::array<std::pair<double, double>, 6> m_fadeRule{};
    double m_savedAmbient = 0.0;
    double m_savedSelectedAmbient = 0.0;
    vtkLineSource* m_lineSource = nullptr;
    bool m_linesAsTubes = false;
    vtkPolyData* m_customData = nullptr;
    vtkProp* m_hoverTarget = nullptr;
    std::map<int, std::string> m_keys;
    vtkWidgetHandleCallback* m_callback = nullptr;
    int m_buttonMask = 1;
    bool m_enabled = true;
    KTV::Point3 m_dragPoint;
    std::shared_ptr<KTV::Logger> m_logger;
    bool m_inputConnected = false;

private:
    // The geometry, the representation and the VTK widget of the first definition.
    void buildHandle();
    // Marker and guide line in the component frame, before the rotation of the transform filter.
    vtkPolyData* buildLineHandle(bool withMarker);
    // The guide line's ends relative to the marker.
    void placeLine();
    // The component's world matrix, its translation zeroed unless withTranslation.
    void worldMatrix(vtkMatrix4x4* matrix, bool withTranslation);
    // The five observers on the VTK widget and the representation.
    void observe();
    void forgetObservers();
    // Joins or leaves the camera watch of the scene.
    void watchCamera(bool on);
    // The VTK widget on the interactor (shown and not seen end-on) or off it.
    void attachWidget(bool shown);

    // Set by the camera test: false while the handle is seen end-on.
    bool m_cameraShows = true;
    // The scene whose camera watch holds the callback; null while not watched.
    SceneManager* m_cameraScene = nullptr;
    // The scene's count of camera changes at the last camera test.
    unsigned long m_cameraChangesTested = 0;
    // Waiting in the scene for the views' first update to join the interactor.
    bool m_attachDeferred = false;
    // The representation's own mapper while the handle actor shows the clipped one.
    vtkMapper* m_handleMapper = nullptr;
};

} // namespace brandel
