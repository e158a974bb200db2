#pragma once
// The command receiver that opens, saves, reloads and closes a case.

#include "components/teeth/RestorationType.h"
#include "data/records/Preference.h"
#include "editor/3DWidgets/HandleKind.h"
#include "editor/3DWidgets/HandleWidget.h"
#include "editor/base/CaseId.h"
#include "editor/bus/BrandelObject.h"
#include "editor/bus/QuorvaneCommand.h"
#include "editor/case/CaseModel.h"
#include "editor/scene/SceneManager.h"
#include "services/Color.h"
#include "services/Pending.h"

#include <boost/any.hpp>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QVTKOpenGLNativeWidget;

namespace KTV
{
class AbutmentComp;
class ConstraintMessageComp;
class CrownComp;
class CSolver;
class ImplantCylinderComp;
class Logger;
class QuorvaneCaseComp;
class SRCrownComp;
class ToothUnitComp;
} // namespace KTV

namespace brandel
{

class AbutmentBaseWireframeComponent;
class AbutmentCrosshairComponent;
class AbutmentWireframeComponent;
class ArchComponent;
class ArchPlaneWidget;
class BlankComponent;
class CombinedArchComponent;
class CombinedArchComponentView;
class CommandManager;
class Component;
class ComponentView;
class ConusCapComponent;
class ConusCapNonretentiveComponent;
class ConusCapSocketComponent;
class ConusStructureComponent;
class ContactAreaWidget;
class CoreOffsetComponent;
class CrownBlankComponent;
class CrownCrosshairComponent;
class CrownCutbackProfileComponent;
class CrownGhostMorphPointComponent;
class CrownWarpRangeComponent;
class DovrenEPSWireframeComponent;
class FacialMarkComponent;
class ImplantConnectorComponent;
class ImplantToolComponent;
class KeepOutZoneComponent;
class LowerBoneComponent;
class LowerCastComponent;
class LowerRestorationComponent;
class MarginHeightComponent;
class MeshComponent;
class OcclusalOffsetToolComponent;
class POIComponent;
class SceneManager;
class ScrewHeadComponent;
class UpperBoneComponent;
class UpperCastComponent;
class UpperRestorationComponent;
class VAEnvelopeComponent;
class VAFrameComponent;

// Registers its handlers under its own name on the current bus when constructed and removes them
// when destroyed; every handler calls a virtual operation, so product and plug-in editors replace
// single steps. While a case is open it owns the case model, the process-wide design solver and
// the scene managers it made. Runs on the GUI thread; a pass still running on the solver's thread
// is stopped and joined before the case model or the solver is deleted.
class CaseEditor : public BrandelObject
{
public:
    explicit CaseEditor(const std::string& name);
    ~CaseEditor() override;

    virtual void resetCamera(const std::vector<std::string>& sceneManagerNames,
                             const std::list<std::string>& viewNames);
    virtual void render(const std::vector<std::string>& sceneManagerNames, bool repaint);
    virtual void updateComponentViews(const std::vector<std::string>& sceneManagerNames,
                                      const std::string& viewName);
    // Empties the cache of case XML files so that the next read reads the files again.
    virtual void clearXmlCache();
    // Opens the case: clears the material answers, closes a case still open, makes the process-wide
    // solver, reads the case items (none: a diagnostic line and no model), builds the model on the
    // first good item, sets its tooth active, loads the model, builds the scenes, resets the session
    // data for (case, tooth) and marks the case loaded. No good item: std::runtime_error to the
    // sender.
    virtual void doOpenCase(int caseNumber);
    // Closes the open case when the number is its number (or no model is open): ends a running
    // solver pass, clears the scenes, deletes the model, resets the session data, marks the case
    // not loaded and deletes the solver. A number that is not the open case's changes nothing.
    virtual void doCloseCase(int caseNumber);
    // Hands a save command to the case root, then writes the inspection report into the database
    // and stores the occlusal evaluation: (true, ("Normal", message)) or, when the command failed,
    // (false, ("Error", message)); without an open case (false, ("Error", "No case is open.")).
    // Each changed case file is written once, at the end; a file that could not be written keeps
    // its old content and fails the save with the line "Could not save file: <path>".
    virtual StatusPair doSaveCase();
    virtual void screenshot(const std::string& sceneManagerName, const std::string& fileName,
                            const std::vector<std::string>& viewNames, int width, int height);
    // Hands a select command to the case root, which reloads every record; nothing without a case.
    virtual void reloadCase();
    // Makes a scene manager on the widget and files it; an existing one of that name is deleted
    // first.
    virtual void createSceneManager(const std::string& sceneManagerName, QVTKOpenGLNativeWidget& widget);
    virtual void enableZoomSelection(const std::string& sceneManagerName, bool enable);
    // A new case model named "CaseModel" for the case.
    virtual std::unique_ptr<CaseModel> createCaseModel(int caseNumber);
    virtual void clearScenes(const std::vector<std::string>& sceneManagerNames);
    // Deletes the model when its case number is the given one.
    virtual void releaseCaseModel(int caseNumber);
    virtual void buildScenes(const std::vector<std::string>& sceneManagerNames);
    virtual void loadCaseModel();
    virtual StatusPair getProperty(const std::string& key, boost::any& out);
    virtual void setProperty(const std::string& key, boost::any value);
    virtual void getComponentProperty(const std::string& componentName, int toothNumber,
                                      const std::string& key, boost::any& out);
    virtual void setComponentProperty(const std::string& componentName, int toothNumber,
                                      const std::string& key, boost::any value);

    std::vector<std::string> getSceneManagerNames() const;
    SceneManager* getSceneManager(const std::string& sceneManagerName) const;
    static const std::string& mainSceneManagerName();
    // "ViewControlSceneManager".
    static std::string viewControlSceneManagerName();
    // The case root's component of that number (1-32 abutment or unit, 201-232 crown, 701-732
    // screw-retained, 801-832 cemented, 901-932 temporary crown); null when absent.
    Component* getComponentByNumber(int number) const;
    // Session data: export panel values of (case, tooth), history cleared.
    void setExportUiCase(int caseNumber, int toothNumber);
    // Resets the warping of the active crown's statistical model, then updates and renders the main
    // scene through the editor's own name.
    void clearBumpMap();

    // Case-wide state held by the case model, read and written through property commands.
    bool isCaseLoaded() const;
    void setCaseLoaded(bool loaded);
    int getActiveToothNumber() const;
    void setActiveToothNumber(int toothNumber);
    CaseId getCaseId() const;
    std::vector<int> getToothNumbers() const;
    // The tooth numbers of the units of the restoration holding the active unit, in child order.
    std::vector<int> getToothNumbersOfActiveRestoration() const;
    CaseModel::RootNodeComponent* getRootNode() const;
    // The name, "#" and the component's tooth number.
    std::string getViewName(const std::string& name, const Component& component) const;
    // True when a process-timing record of the open case marks the step "FINALIZE" successful.
    bool wasFinalizedSuccessfully() const;

    // The component of that name and tooth in the case model as the given class; null when there is
    // none, it is of another class or no case is open.
    KTV::QuorvaneCaseComp* getQuorvaneCaseComp() const;
    CombinedArchComponent* getArch() const;
    UpperCastComponent* getUpperCast() const;
    LowerCastComponent* getLowerCast() const;
    UpperBoneComponent* getUpperBone() const;
    LowerBoneComponent* getLowerBone() const;
    UpperRestorationComponent* getUpperRestoration() const;
    LowerRestorationComponent* getLowerRestoration() const;
    ConusStructureComponent* getConusStructure() const;
    VAEnvelopeComponent* getVAEnvelope() const;
    VAFrameComponent* getVAFrame() const;
    MeshComponent* getMesh(const std::string& name, int toothNumber) const;
    AbutmentWireframeComponent* getAbutmentWireframe(int toothNumber) const;
    AbutmentBaseWireframeComponent* getAbutmentBaseWireframe(int toothNumber) const;
    AbutmentCrosshairComponent* getAbutmentCrosshair(int toothNumber) const;
    CrownCrosshairComponent* getCrownCrosshair(int toothNumber) const;
    BlankComponent* getBlank(int toothNumber) const;
    CrownBlankComponent* getCrownBlank(int toothNumber) const;
    CrownBlankComponent* getTempCrownBlank(int toothNumber) const;
    KTV::ConstraintMessageComp* getConstraintMessage(int toothNumber) const;
    KTV::ConstraintMessageComp* getConstraintMessageCrown(int toothNumber) const;
    KTV::ConstraintMessageComp* getConstraintMessageTempCrown(int toothNumber) const;
    ConusCapComponent* getConusCap(int toothNumber) const;
    ConusCapComponent* getConusCapRange(int toothNumber) const;
    ConusCapNonretentiveComponent* getConusCapNonretentive(int toothNumber) const;
    ConusCapSocketComponent* getConusCapSocket(int toothNumber) const;
    CoreOffsetComponent* getCoreOffset(int toothNumber) const;
    CrownCutbackProfileComponent* getCrownCutbackProfile(int toothNumber) const;
    CrownGhostMorphPointComponent* getCrownGhostMorphPoint(int toothNumber) const;
    CrownWarpRangeComponent* getCrownWarpRange(int toothNumber) const;
    FacialMarkComponent* getFacialMark(int toothNumber) const;
    ImplantConnectorComponent* getImplantConnector(int toothNumber) const;
    KTV::ImplantCylinderComp* getImplantCylinder(int toothNumber) const;
    ImplantToolComponent* getImplantTool(int toothNumber) const;
    DovrenEPSWireframeComponent* getDovrenEpsWireframe(int toothNumber) const;
    KeepOutZoneComponent* getKeepOutZone(int toothNumber) const;
    MarginHeightComponent* getMarginHeight(int toothNumber) const;
    OcclusalOffsetToolComponent* getOcclusalOffsetMaxTool(int toothNumber) const;
    OcclusalOffsetToolComponent* getOcclusalOffsetMinTool(int toothNumber) const;
    OcclusalOffsetToolComponent* getOcclusalOffsetNomTool(int toothNumber) const;
    POIComponent* getPoiTool(int toothNumber) const;
    ScrewHeadComponent* getScrewHead(int toothNumber) const;

    // The case root's active tooth unit, its abutment and its crown; null without them.
    KTV::ToothUnitComp* getActiveToothUnit() const;
    KTV::AbutmentComp* getActiveAbutment() const;
    KTV::CrownComp* getActiveCrown() const;

    // Values of the unit of the tooth. The setters run a tooth-unit update that applies the value,
    // solves and records itself in the history.
    double getCuspHeightFacial(int toothNumber) const;
    double getCuspHeightLingual(int toothNumber) const;
    double getFossaHeight(int toothNumber) const;
    void setCuspHeightFacial(double value, int toothNumber);
    void setCuspHeightLingual(double value, int toothNumber);
    void setFossaHeight(double value, int toothNumber);
    bool isStraightPapillaLeft(int toothNumber) const;
    bool isStraightPapillaRight(int toothNumber) const;
    // 5 (not recognised) without a unit.
    KTV::Preference::MarginWidthOption getMarginWidthPreference(int toothNumber) const;
    // 0 without a unit.
    KTV::RestorationType getAbutmentRestorationType(int toothNumber) const;
    int getAbutmentCount(int toothNumber) const;
    bool hasSecondLeadIn(int toothNumber) const;
    // Turns each unit's facial-lingual and mesial-distal angles so that the abutment core follows
    // its path of insertion.
    void syncAbutmentCoreWithPoi(const std::vector<int>& toothNumbers);

    // Handle factories: a new widget of class T for the named handle, with the view name of the
    // handle on the component, its size, colours and line width from the settings section
    // "3DWidgets" (the given colours as defaults), added to the scene manager and configured with
    // the kind, still without handle definitions. A view name already present throws.
    template <class T, HandleKind Kind>
    T* createSphereSizedHandle(SceneManager* sceneManager, Component* component,
                               const std::string& handleName, const double* offset, const Color& color,
                               const Color& selectedColor);
    template <class T, HandleKind Kind>
    T* createCubeSizedHandle(SceneManager* sceneManager, Component* component, const std::string& handleName,
                             const double* offset, const Color& color, const Color& selectedColor);
    template <class T, HandleKind Kind>
    T* createAngleHandle(SceneManager* sceneManager, Component* component, const std::string& handleName,
                         const double* offset, const Color& color, const Color& selectedColor);
    template <class T, HandleKind Kind>
    T* createWidthHandle(SceneManager* sceneManager, Component* component, const std::string& handleName,
                         const double* offset, const Color& color, const Color& selectedColor);
    // Arch handles: the widget is made on the arch view and added under it; the component only
    // serves the view name. The arch cube side is 4 x "CubeSize".
    template <class T, HandleKind Kind>
    T* createCubeSizedHandle(SceneManager* sceneManager, CombinedArchComponentView* parentView,
                             Component* component, const std::string& handleName, const double* offset,
                             const Color& color, const Color& selectedColor);
    template <class T, HandleKind Kind>
    T* createAngleHandle(SceneManager* sceneManager, CombinedArchComponentView* parentView,
                         Component* component, const std::string& handleName, const double* offset,
                         const Color& color, const Color& selectedColor);

    // Handle sets of the main scene.
    // The screw-access handle of a cemented or temporary crown with angulated screw access.
    void createScrewAccessHandles(SceneManager* sceneManager, KTV::SRCrownComp* crown);
    // 58 curve widgets, the lower arch first.
    void createArchCurveHandles(SceneManager* sceneManager, ArchComponent* upperArch,
                                ArchComponent* lowerArch, ComponentView* parentView, const std::string& name,
                                const double* offset, const Color& color, const Color& selectedColor);
    ArchPlaneWidget* createArchPlaneWidget(SceneManager* sceneManager, ArchComponent* arch,
                                           ComponentView* parentView, const std::string& name,
                                           const double* offset, const Color& color,
                                           const Color& selectedColor);
    ContactAreaWidget* createContactAreaWidget(SceneManager* sceneManager, KTV::CrownComp* crown,
                                               const std::string& name, const double* offset,
                                               const Color& color, const Color& selectedColor);
    // Runs an update without a parameter change on the unit of the tooth: it solves and, with a
    // valid abutment, records its snapshot as every unit update does. No unit: a WARN, nothing else.
    void refreshToothUnit(int toothNumber);
    void createAbutmentHandles(SceneManager* sceneManager, KTV::AbutmentComp* abutment);
    void createHealingAbutmentHandles(SceneManager* sceneManager, KTV::AbutmentComp* abutment);
    void createBaseHandles(SceneManager* sceneManager, KTV::AbutmentComp* abutment);
    void createSRCAbutmentHandles(SceneManager* sceneManager, KTV::SRCrownComp* crown);
    // A handle on the custom morph point at the vertex; add also adds the point to the crown.
    void createMorphPointHandle(SceneManager* sceneManager, KTV::CrownComp* crown, int vertexId, bool add);
    // "Crown.MorphPoint", the vertex id, "#" and the crown's number.
    std::string morphPointHandleName(SceneManager* sceneManager, KTV::CrownComp* crown, int vertexId);
    // Makes the morph-point handles of the crown follow its list of custom morph points.
    void syncMorphPointHandles(SceneManager* sceneManager, KTV::CrownComp* crown);
    void createCrownHandles(SceneManager* sceneManager, KTV::CrownComp* crown);
    void createArchHandles(SceneManager* sceneManager, CombinedArchComponentView* archView,
                           CombinedArchComponent* combinedArch);
    void createMarginHandles(SceneManager* sceneManager, KTV::AbutmentComp* abutment);

    CaseModel* getCaseModel() const { return m_caseModel.get(); }
    // The process-wide solver made at the last open; null without one.
    KTV::CSolver* getSolver() const { return m_solver.get(); }

protected:
    // Deletes the manager filed under the name, then files the one make returns (null files
    // nothing). The old one goes first: both register under that name on the bus.
    void fileSceneManager(const std::string& sceneManagerName,
                          const std::function<std::unique_ptr<SceneManager>()>& make);
    // Ends a pass running on the solver's thread and joins the thread; nothing without a solver.
    void stopSolver();
    // Clears the process-wide solver pointer, stops and joins the solver, deletes its rules and
    // the solver itself.
    void releaseSolver();
    // Sends a property read to the case model; false when there is no model or no answer.
    bool readModelProperty(const std::string& key, boost::any& out) const;

    std::unique_ptr<CaseModel> m_caseModel;
    std::map<std::string, std::unique_ptr<SceneManager>> m_sceneManagers;
    std::shared_ptr<KTV::Logger> m_logger;

private:
    // What a handle factory reads from "3DWidgets": size, line width, tubes and the two colours.
    struct HandleSettings
    {
        double size = 0.0;
        double lineWidth = 2.0;
        bool linesAsTubes = false;
        Color color;
        Color selectedColor;
    };
    // The size key with its default (an arch cube: 4 x the read value, else 1.0), the tube key
    // (empty: tubes off), the colour of handleName + ".Color" and "SelectedColor". Every item read on
    // its own; a missing one keeps its default, a size or width of 0 or less too, with a WARN.
    HandleSettings readHandleSettings(const std::string& sizeKey, double sizeDefault, bool archCube,
                                      const std::string& tubeKey, const std::string& handleName,
                                      const Color& color, const Color& selectedColor) const;
    // Adds the new widget to the scene (under the parent, or where the scene puts it) and
    // configures it; a widget the scene refuses is deleted and the error goes on.
    void placeHandle(SceneManager* sceneManager, HandleWidget* widget, ComponentView* parent, int kind,
                     const double* offset, const HandleSettings& settings) const;
    static ComponentView* archParentView(CombinedArchComponentView* archView);
    template <class T, HandleKind Kind>
    T* createHandle(SceneManager* sceneManager, Component* component, const std::string& handleName,
                    const double* offset, const HandleSettings& settings) const
    {
        T* widget = new T(component, makeViewName(handleName, *component));
        placeHandle(sceneManager, widget, nullptr, Kind, offset, settings);
        return widget;
    }
    template <class T, HandleKind Kind>
    T* createArchHandle(SceneManager* sceneManager, CombinedArchComponentView* parentView,
                        Component* component, const std::string& handleName, const double* offset,
                        const HandleSettings& settings) const
    {
        T* widget = new T(parentView, makeViewName(handleName, *component));
        placeHandle(sceneManager, widget, archParentView(parentView), Kind, offset, settings);
        return widget;
    }

    // The component of that name and tooth as T; null without a case, a component or of another class.
    template <class T> T* findAs(std::string_view name, int toothNumber) const;
    // The unit of the tooth and its abutment; null without them.
    KTV::ToothUnitComp* unitOf(int toothNumber) const;
    KTV::AbutmentComp* abutmentOf(int toothNumber) const;
    // Runs a tooth-unit update of the named parameter that solves and records itself.
    void updateUnitParameter(int toothNumber, const std::string& parameter, double value);

    std::unique_ptr<KTV::CSolver> m_solver;
    CommandManager* m_bus;
};

template <class T, HandleKind Kind>
T* CaseEditor::createSphereSizedHandle(SceneManager* sceneManager, Component* component,
                                       const std::string& handleName, const double* offset,
                                       const Color& color, const Color& selectedColor)
{
    const HandleSettings settings =
        readHandleSettings("SphereRadius", 0.2, false, std::string(), handleName, color, selectedColor);
    return createHandle<T, Kind>(sceneManager, component, handleName, offset, settings);
}

template <class T, HandleKind Kind>
T* CaseEditor::createCubeSizedHandle(SceneManager* sceneManager, Component* component,
                                     const std::string& handleName, const double* offset, const Color& color,
                                     const Color& selectedColor)
{
    const HandleSettings settings =
        readHandleSettings("CubeSize", 0.25, false, std::string(), handleName, color, selectedColor);
    return createHandle<T, Kind>(sceneManager, component, handleName, offset, settings);
}

template <class T, HandleKind Kind>
T* CaseEditor::createAngleHandle(SceneManager* sceneManager, Component* component,
                                 const std::string& handleName, const double* offset, const Color& color,
                                 const Color& selectedColor)
{
    const HandleSettings settings =
        readHandleSettings("SphereRadius", 0.2, false, "AngleLinesAsTubes", handleName, color, selectedColor);
    return createHandle<T, Kind>(sceneManager, component, handleName, offset, settings);
}

template <class T, HandleKind Kind>
T* CaseEditor::createWidthHandle(SceneManager* sceneManager, Component* component,
                                 const std::string& handleName, const double* offset, const Color& color,
                                 const Color& selectedColor)
{
    const HandleSettings settings =
        readHandleSettings("CubeSize", 0.25, false, "WidthLinesAsTubes", handleName, color, selectedColor);
    return createHandle<T, Kind>(sceneManager, component, handleName, offset, settings);
}

template <class T, HandleKind Kind>
T* CaseEditor::createCubeSizedHandle(SceneManager* sceneManager, CombinedArchComponentView* parentView,
                                     Component* component, const std::string& handleName,
                                     const double* offset, const Color& color, const Color& selectedColor)
{
    const HandleSettings settings =
        readHandleSettings("CubeSize", 1.0, true, std::string(), handleName, color, selectedColor);
    return createArchHandle<T, Kind>(sceneManager, parentView, component, handleName, offset, settings);
}

template <class T, HandleKind Kind>
T* CaseEditor::createAngleHandle(SceneManager* sceneManager, CombinedArchComponentView* parentView,
                                 Component* component, const std::string& handleName, const double* offset,
                                 const Color& color, const Color& selectedColor)
{
    const HandleSettings settings =
        readHandleSettings("SphereRadius", 0.2, false, "AngleLinesAsTubes", handleName, color, selectedColor);
    return createArchHandle<T, Kind>(sceneManager, parentView, component, handleName, offset, settings);
}

} // namespace brandel
