/*
 * Edits, stores, loads and fits the margin parameters of one tooth. Keyed edits and database calls
 * first resolve a target: normally the component's own record and model, but for a Dovren crown
 * with a root surface those of the root. An edit changes the target record and then copies it into
 * the target model, which holds its own copy of the parameters. For a solve, facts from the unit,
 * case, abutment and preferences are gathered into plain inputs, from which the constraint rules
 * are planned. Further routines fit the heights by trial and derive heights along the axis and
 * tissue depths.
 */
#include "components/teeth/MarginComp.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/ToothRootSurfaceComp.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/commands/update/SelectRecCmd.h"
#include "components/commands/update/UpdateExpressionCmdEx.h"
#include "components/crowns/CrownArchComp.h"
#include "components/crowns/CrownComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/outputs/MeshSurfaceComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/MarginSetup.h"
#include "components/teeth/PoiFrame.h"
#include "components/teeth/SoftTissueComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/DAOSysException.h"
#include "data/catalogues/MarginTemplatesSingleton.h"
#include "data/design/MarginParametersDAOFactory.h"
#include "data/inspection/InspectionCriteria.h"
#include "data/material/DetermineMaterial.h"
#include "data/material/RemoteScanType.h"
#include "data/records/AutomationCPP.h"
#include "data/records/InterfaceParameters.h"
#include "data/records/Preference.h"
#include "data/records/ToothUnitParameters.h"
#include "design/constraints/CSolver.h"
#include "design/constraints/Constraint.h"
#include "design/constraints/crown/margin/MarginSoftTissue.h"
#include "design/models/Margin.h"
#include "editor/bus/TypeIds.h"
#include "geometry/nurbs/InterpolatedCurve.h"
#include "geometry/transforms/PoiTransforms.h"
#include "geometry/vocabulary/PointVector.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/Pending.h"
#include "services/names/ComponentNames.h"
#include "services/names/PropertyNames.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace KTV
{

namespace
{

// The direct parent as a tooth unit, or null for a margin without a parent or under another kind
// of part. The static_cast relies on isA having confirmed the type, so the two must stay together.
ToothUnitComp* unitOf(const brandel::Component& part)
{
    auto* parent = dynamic_cast<ToothPartComp*>(part.getParent());
    return parent && parent->isA(TypeIds::ToothUnitComp) ? static_cast<ToothUnitComp*>(parent) : nullptr;
}

// Marks the record with the current version, operation and computer name. The saves do this before
// the DAO call, so that the values are part of what is written.
void stamp(MarginParameters& record)
{
    record.setVersion(kRecordVersion);
    record.setOperation(std::string(brandel::kZPR6Operation));
    record.setSite(getComputerName());
}

enum Side
{
    Facial,
    Lingual,
    Left,
    Right
};

// Right is handled by the default branch, here and in the three helpers below. A value added to
// Side would silently use the right height unless it gets its own case in each of them.
double heightOf(const MarginParameters& r, Side side)
{
    switch (side)
    {
    case Facial:
        return r.getHeightFacial();
    case Lingual:
        return r.getHeightLingual();
    case Left:
        return r.getHeightLeft();
    default:
        return r.getHeightRight();
    }
}

void setHeight(MarginParameters& r, Side side, double value)
{
    switch (side)
    {
    case Facial:
        r.setHeightFacial(value);
        break;
    case Lingual:
        r.setHeightLingual(value);
        break;
    case Left:
        r.setHeightLeft(value);
        break;
    default:
        r.setHeightRight(value);
    }
}

// The abutment record's Dovren margin height of a side.
double dovrenHeightOf(const AbutmentParameters& a, Side side)
{
    switch (side)
    {
    case Facial:
        return a.getHeightFacial();
    case Lingual:
        return a.getHeightLingual();
    case Left:
        return a.getHeightLeft();
    default:
        return a.getHeightRight();
    }
}

void setDovrenHeight(AbutmentParameters& a, Side side, double value)
{
    switch (side)
    {
    case Facial:
        a.setHeightFacial(value);
        break;
    case Lingual:
        a.setHeightLingual(value);
        break;
    case Left:
        a.setHeightLeft(value);
        break;
    default:
        a.setHeightRight(value);
    }
}

// Moves one edge of an axis of width w and centre c to the handle value v: the negative-side edge to
// -v or the positive-side edge to +v; the other edge stays.
void moveEdge(double& w, double& c, double v, bool positive)
{
    // The edges lie at c - w/2 and c + w/2. With w 8 and c 1 they are -3 and 5. On the positive
    // side v 6 gives d 1, so w 9 and c 1.5 with edges -3 and 6; on the negative side v 4 gives w 9
    // and c 0.5 with edges -4 and 5.
    const double d = positive ? v - (w / 2.0 + c) : v - (w / 2.0 - c);
    w += d;
    // The centre moves by half of the change in width; a full step would also shift the edge that
    // has to stay.
    c += positive ? d / 2.0 : -d / 2.0;
}

bool syncDovrenHeights()
{
    return Config::getBool("BaseUi", "SyncDovrenMarginHeightWithCEJHeight");
}

constexpr double kPi = 3.141592653589793;

} // namespace

MarginComp::MarginComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ToothPartComp(name, caseId, tooth),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.margincomp"))
{
    // The qualified name makes plain that this class's version runs, as a virtual call in a
    // constructor does not reach an override in a derived class. Teeth 1 to 32 give the numbers
    // 401 to 432.
    MarginComp::setNumber(tooth + 400);
    m_marginModel = new Margin(100);
    // The model works on its own copy, so it has to be given the parameters here and again
    // whenever m_params changes.
    m_marginModel->parameters = m_params;
}

MarginComp::~MarginComp()
{
    // The component owns the model. target() hands out the bare pointer, which must not be used
    // after the component is gone.
    delete m_marginModel;
}

int MarginComp::getTypeId() const
{
    return TypeIds::MarginComp;
}

bool MarginComp::isA(int typeId) const
{
    return typeId == TypeIds::MarginComp || ToothPartComp::isA(typeId);
}

int MarginComp::getId() const
{
    return getToothNumber() + 400;
}

// Rebuilds the component's transform from the centres, angles and hex rotation kept in the unit.
// Without a unit there are no such values and the earlier transform stays.
void MarginComp::updateTransform()
{
    const TransformParameters* t = getTransformParameters();
    if (!t)
        return;
    Transformer poi;
    makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                            t->getHexRotation(), poi);
    setTransform(XForm(poi));
}

void MarginComp::setNumber(int number)
{
    setNumberInRange(number, 401, 432, "MarginComp::setNumber-- margin number not in range [401-432].");
}

// Picks the record, model and transform that an edit or database call works on. The pointers lead
// into this component, its unit or the root surface, so a target is resolved afresh for each
// operation and not stored.
MarginComp::Target MarginComp::target()
{
    Target t{&m_params, m_marginModel, getTransformParameters(), nullptr, nullptr};
    ToothUnitComp* unit = unitOf(*this);
    if (!unit)
        return t;
    AbutmentComp* abutment = unit->getAbutment();
    ToothRootSurfaceComp* root = unit->getToothRootSurface();
    // The abutment's tooth number decides the material when there is an abutment, otherwise the
    // margin's own number does.
    const int tooth = abutment ? abutment->getToothNumber() : getToothNumber();
    if (root && DetermineMaterial(getCaseIdNumber(), tooth).isDovrenCrown())
    {
        t.record = &root->getRootMarginParameters();
        t.model = &root->getRootMargin();
        t.transform = root->getTransformParameters();
        t.root = root;
        // Filled only in the root case, so a null value elsewhere tells the height edits that
        // there are no Dovren heights to change.
        t.abutment = unit->getAbutmentParametersOfUnit();
    }
    return t;
}

// Does nothing unless the unit has a conus abutment. Loading and edits of the margin height call
// it, since both can change what the conus is built on.
void MarginComp::updateConusGeometry()
{
    ToothUnitComp* unit = unitOf(*this);
    if (ConusAbutmentComp* conus = unit ? unit->getConusAbutment() : nullptr)
        conus->computeConusGeometry();
}

// The copy comes first, so whatever the root's afterSolve reads from its model is already current.
// A record changed without this step leaves the model on the old parameters.
void MarginComp::refreshTargetModel(const Target& t)
{
    if (t.model)
        t.model->parameters = *t.record;
    if (t.root)
        t.root->afterSolve();
}

bool MarginComp::layoutValid(const MarginParameters& record)
{
    // Both limits come from the configuration, so whether a landmark layout is accepted depends on
    // the installation.
    return checkMarginLandmarkSpacing(record,
                                      Config::getDouble("Constants", "MinimumPapillaDistanceModelCoef"),
                                      Config::getDouble("Constants", "MaximumAllowedPapillaDistance"));
}

void MarginComp::setParameter(UpdateExpressionCmd& command)
{
    auto* dragged = dynamic_cast<UpdateExpressionCmdEx*>(&command);
    // Only the extended command carries a shift state; a plain command counts as unshifted.
    const bool shift = dragged && dragged->isShift();
    const bool sync = syncDovrenHeights();
    Target t = target();
    std::string key;
    double v = 0.0;
    getParameterEntry(command, key, v);
    applyKey(t, key, v, shift, sync);
    // Runs whatever key came in. For an unknown key it copies an unchanged record, which does no
    // more than repeat the refresh.
    refreshTargetModel(t);
}

void MarginComp::applyKey(Target& t, const std::string& key, double v, bool shift, bool sync)
{
    MarginParameters& r = *t.record;
    // Taken before any change, because applyShapeKey puts it back when the new landmark layout is
    // not valid.
    const MarginParameters snapshot = r;
    static const std::pair<const char*, Side> heightKeys[] = {{"height_facial", Facial},
                                                              {"height_lingual", Lingual},
                                                              {"height_left", Left},
                                                              {"height_right", Right}};
    static const std::pair<const char*, Side> dovrenKeys[] = {{"dovren_margin_height_facial", Facial},
                                                              {"dovren_margin_height_lingual", Lingual},
                                                              {"dovren_margin_height_left", Left},
                                                              {"dovren_margin_height_right", Right}};
    if (key == "default_paramaters")
    {
        // These four fields tie the record to its stored row and origin. The whole record is
        // replaced below, so they are saved first and put back afterwards.
        const int seq = r.getSeq();
        const int caseToothId = r.getCaseToothId();
        const std::string version = r.getVersion();
        const std::string site = r.getSite();
        MarginParameters defaults;
        if (!MarginTemplatesSingleton::getInstance().fill(getToothNumber(), defaults))
            m_logger->info("No default margin template for margin " + std::to_string(getNumber()));
        // Also runs when no template was found; the record then takes what the fresh
        // MarginParameters holds.
        r = defaults;
        r.setSeq(seq);
        r.setCaseToothId(caseToothId);
        r.setVersion(version);
        r.setSite(site);
        return;
    }
    if (key == "default_base_shape")
    {
        // The weights come in the order facial left, facial right, lingual left, lingual right.
        const std::array<double, 4> w = detail::defaultBaseShapeWeights(getToothNumber());
        r.setContourFaceLeftWeight(w[0]);
        r.setContourFaceRightWeight(w[1]);
        r.setContourLingLeftWeight(w[2]);
        r.setContourLingRightWeight(w[3]);
        return;
    }
    if (key == "facial" || key == "lingual" || key == "mesial" || key == "distal")
    {
        const bool flAxis = key == "facial" || key == "lingual";
        bool positive = key == "lingual";
        // Lingual is the positive side of its axis and facial the negative. Distal is positive in
        // the first and third quadrants and mesial in the other two: there the key test and the
        // quadrant test are both false, so the comparison gives true.
        if (!flAxis)
            positive = (key == "distal") == isFirstOrThirdQuadrant();
        double w = flAxis ? r.getWidthFl() : r.getWidthMd();
        TransformParameters* transform = t.transform;
        // Returns before anything is written. Width and centre belong together, and storing a new
        // width without its centre would move both edges instead of one.
        if (!transform)
            return;
        double c = flAxis ? transform->getCenterFl() : transform->getCenterMd();
        moveEdge(w, c, v, positive);
        // With shift the opposite edge goes to the same distance, which centres the margin on the
        // axis: v 6 ends with w 12 and c 0, wherever the edges were before.
        if (shift)
            moveEdge(w, c, v, !positive);
        if (flAxis)
        {
            r.setWidthFl(w);
            transform->setCenterFl(c);
        }
        else
        {
            r.setWidthMd(w);
            transform->setCenterMd(c);
        }
        return;
    }
    // The sign gives the direction in which a positive delta moves the centre along the chosen
    // axis.
    static const struct
    {
        const char* key;
        bool fl;
        double sign;
    } deltas[] = {{"margin.facial_width_delta", true, -1.0},
                  {"margin.lingual_width_delta", true, 1.0},
                  {"margin.md_width_left_delta", false, -1.0},
                  {"margin.md_width_right_delta", false, 1.0}};
    for (const auto& d : deltas)
        if (key == d.key)
        {
            if (!t.transform)
                return;
            const double c = d.fl ? t.transform->getCenterFl() : t.transform->getCenterMd();
            // With shift the whole margin slides and keeps its width; otherwise only one edge
            // moves. From width 8 and centre 0, a lingual delta of 1 gives width 9 and centre 0.5,
            // so edges -4 and 5. With shift the centre becomes 1 and the edges -3 and 5.
            const double moved = shift ? c + d.sign * v : c + d.sign * v / 2.0;
            if (!shift)
            {
                if (d.fl)
                    r.setWidthFl(r.getWidthFl() + v);
                else
                    r.setWidthMd(r.getWidthMd() + v);
            }
            if (d.fl)
                t.transform->setCenterFl(moved);
            else
                t.transform->setCenterMd(moved);
            return;
        }
    if (key == "facial_bias")
        r.setContourFaceBias(v);
    else if (key == "contour_weight_facial_left")
        r.setContourFaceLeftWeight(v);
    else if (key == "contour_weight_facial_right")
        r.setContourFaceRightWeight(v);
    else if (key == "contour_weight_lingual_left")
        r.setContourLingLeftWeight(v);
    else if (key == "contour_weight_lingual_right")
        r.setContourLingRightWeight(v);
    else if (key == "margin_loc_facial")
        r.setLocFacial(v);
    else if (key == "margin_width_facial")
        r.setWidthFacial(v);
    else if (key == "margin_width_lingual")
        r.setWidthLingual(v);
    else if (key == "Conus.Margin.Height")
    {
        r.setMarginHeight(v);
        updateConusGeometry();
    }
    else
    {
        for (const auto& [name, side] : heightKeys)
            if (key == name)
            {
                // The change is worked out before the height is overwritten, since the shift of
                // all four heights and the matching Dovren height both need it. Going from 2.0 to
                // 2.5 with shift adds 0.5 on each side.
                const double delta = v - heightOf(r, side);
                if (shift)
                    shiftMarginHeights(delta);
                else
                {
                    setHeight(r, side, v);
                    if (t.root && sync && t.abutment)
                        setDovrenHeight(*t.abutment, side, dovrenHeightOf(*t.abutment, side) + delta);
                }
                return;
            }
        for (const auto& [name, side] : dovrenKeys)
            if (key == name)
            {
                // With sync on, the value counts as a distance below the margin height of that
                // side: height 3 and v 1 store 2. With sync off it is stored as given. Without a
                // root and its abutment record the key is consumed and changes nothing.
                if (t.root && t.abutment)
                    setDovrenHeight(*t.abutment, side, sync ? heightOf(r, side) - v : v);
                return;
            }
        applyShapeKey(t, key, v, snapshot);
    }
}

// Handles the keys that applyKey did not. The branches that raise validate change nothing but the
// record, so restoring the snapshot undoes them completely. Edits of the transform are not covered
// by the snapshot and are not validated.
void MarginComp::applyShapeKey(Target& t, const std::string& key, double v, const MarginParameters& snapshot)
{
    MarginParameters& r = *t.record;
    bool validate = false;
    if (key == "width_fl")
        r.setWidthFl(v);
    else if (key == "scale_width_fl")
        r.setWidthFl(r.getWidthFl() * v);
    else if (key == "width_md")
        r.setWidthMd(v);
    else if (key == "scale_width_md")
        r.setWidthMd(r.getWidthMd() * v);
    else if (t.transform && key == "hex_rotation")
        t.transform->setHexRotation(v);
    else if (t.transform && key == "margin.fl_angle")
        t.transform->setAngleFl(v);
    else if (t.transform && key == "margin.md_angle")
        t.transform->setAngleMd(v);
    else if (t.transform && key == "center_fl")
        t.transform->setCenterFl(v);
    else if (t.transform && key == "center_md")
        t.transform->setCenterMd(v);
    else if (key == "flat_margin")
        r.setFlatMargin(static_cast<int>(v));
    else if (key == "fit_margin")
    {
        // The switch is no record value: the unit is marked for the solve that fits the margin.
        m_fitMarginRequested = v != 0.0;
        m_fitMarginPending = m_fitMarginRequested.load();
        if (m_fitMarginRequested)
        {
            // The switch alters no field of the record, so the modified mark has to be set by
            // hand.
            r.setModified(true);
            if (ToothUnitComp* unit = unitOf(*this))
                unit->setNeedsResolve(true);
        }
    }
    else if (key == "fit_margin_height")
        fitMarginHeight();
    else if (key == "margin_face_width")
        r.setWidthFacial(v), validate = true;
    else if (key == "margin_ling_width")
        r.setWidthLingual(v), validate = true;
    else if (key == "margin_face_loc")
        r.setLocFacial(v), validate = true;
    else
    {
        // The length test protects the subtraction: size() is unsigned, so for a shorter key
        // size() - 5 would wrap to a huge position and compare would throw. It also makes sure
        // that a name is left in front of the suffix.
        const bool left = key.size() > 5 && key.compare(key.size() - 5, 5, "_left") == 0;
        const bool right = key.size() > 6 && key.compare(key.size() - 6, 6, "_right") == 0;
        if (!left && !right)
            return;
        PapillaParameters& p = left ? r.getLeftPapilla() : r.getRightPapilla();
        // Cuts off the suffix: pap_loc_left and pap_loc_right both leave pap_loc, and the papilla
        // chosen above keeps them apart.
        const std::string name = key.substr(0, key.size() - (left ? 5 : 6));
        if (name == "pap_type")
        {
            // Type 0 gives the papilla a fixed width of 0.2 and has the layout checked. Any other
            // type leaves it to the record to update the papilla on that side.
            if (v == 0.0)
                p.setWidth(0.2), validate = true;
            else if (left)
                r.updateLeftPapilla();
            else
                r.updateRightPapilla();
        }
        else if (name == "pap_loc")
            p.setLoc(v), validate = true;
        else if (name == "pap_width")
            p.setWidth(v), validate = true;
        else if (name == "pap_weight_face")
            p.setWeightFace(v);
        else if (name == "pap_weight_face_pap")
            p.setWeightFacePap(v);
        else if (name == "pap_weight_ling")
            p.setWeightLing(v);
        else if (name == "pap_weight_ling_pap")
            p.setWeightLingPap(v);
    }
    // The whole record returns to its state before the edit, so a rejected value is dropped
    // without a message.
    if (validate && !layoutValid(r))
        r = snapshot;
}

void MarginComp::afterSolve()
{
    // Works on the parameters the model already holds. A change in m_params counts here only after
    // it has been copied into the model.
    if (m_marginModel)
        m_marginModel->update();
}

namespace
{

// An automation entry is set when the abutment has it and its value is not negative.
bool automationSet(const AbutmentComp& abutment, const std::string& name)
{
    const AutomationCPP entry = abutment.getAutomationValue(name);
    if (entry.getId() < 0)
        return false;
    try
    {
        // stod reads a leading number, so 0 and 2.5 count as set while -1 does not.
        return std::stod(entry.getValue()) >= 0.0;
    }
    catch (const std::exception&)
    {
        // A value that is no number makes stod throw and counts as set. This is how a text choice
        // such as the one compared in setupInputs passes the test.
        return true;
    }
}

} // namespace

// Collects what the rule planning needs into a plain struct. A missing unit, case or abutment is
// not an error: the fields that depend on it keep their defaults and the planning goes on with the
// rest.
detail::MarginSetupInputs MarginComp::setupInputs(int mode, const SetupOptions& options)
{
    detail::MarginSetupInputs in;
    in.mode = mode;
    in.flat = m_params.getFlatMargin() != 0;
    in.tissueWeightFactor = m_tissueWeightFactor;
    // The margin phases of the automatic set-up switch the height and width-offset groups and
    // the neighbouring-CEJ width terms.
    in.heightConstraints = options.marginHeightGroup;
    in.tissueConstraints = options.marginWidthOffsetGroup;
    in.widthOption = options.marginPhase;
    in.baseSurfaceKeepOut = options.baseSurfaceKeepOut;
    ToothUnitComp* unit = unitOf(*this);
    if (!unit)
        return in;
    in.tooth = unit->getNumber();
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    AbutmentComp* abutment = unit->getAbutment();
    CrownComp* crown = unit->getCrown();
    in.pseudoCrown = crown && crown->isA(TypeIds::PseudoFamily);
    in.preppedCrown = crown && crown->isA(TypeIds::PreppedFamily);
    // The bridge question is asked with -1 in place of a tooth, whereas the core file question
    // below is asked for this tooth.
    in.bridge = DetermineMaterial(getCaseIdNumber(), -1).isQuorvaneSuprastructureBridge();
    DetermineMaterial material(getCaseIdNumber(), getToothNumber());
    in.coreFile = material.isCoreFileOut() || material.isCoreFileDovren();
    if (root)
    {
        if (Dfd2OutputComp* output = root->getDfd2Output(in.tooth))
        {
            in.gingival = output->hasGingivalData(in.tooth);
            in.tissueFeature = output->hasSoftTissue();
        }
        if (const RemoteScanType* scan = root->getRemoteScanType())
            in.remoteScan = scan->isRemote();
        if (InspectionReportComp* report = root->getInspectionReport())
        {
            PreInspector& inspector = report->getPreInspector();
            // The sides run facial, lingual, mesial, distal; heightsAboveInterface below uses the
            // same order, so an index means the same side in both.
            in.highPlacement = {inspector.isHighImplantPlacementFacial(in.tooth),
                                inspector.isHighImplantPlacementLingual(in.tooth),
                                inspector.isHighImplantPlacementMesial(in.tooth),
                                inspector.isHighImplantPlacementDistal(in.tooth)};
        }
    }
    if (!abutment)
        return in;
    Preference preference;
    abutment->getPreference(preference);
    in.placement = preference.getMarginHeightOption();
    in.tissueHandling = preference.getMarginWidthOption();
    in.anterior = abutment->isAnterior();
    // The cast is chosen by the jaw the abutment belongs to, and a soft tissue value other than 0
    // counts as scanned.
    if (root)
        in.tissueScanned =
            (abutment->isUpper() ? root->getUpperCast() : root->getLowerCast()).getSoftTissue() != 0;
    in.followCarvedSulcus = automationSet(*abutment, "Follow carved sulcus");
    in.minimalPressure = automationSet(*abutment, "Minimal pressure on facial and lingual margin");
    in.noSharpEmergence = automationSet(*abutment, "Margins no sharp emergence angles(45 degree)");
    in.alwaysScalloped = automationSet(*abutment, "Always use scalloped margin");
    const std::string treatment =
        abutment->isZirconia() ? "High placement treatment, Zi" : "High placement treatment, Ti";
    // Both tests are needed: automationSet accepts other texts and numbers too, while the width is
    // added only for this one choice.
    in.highPlacementAddsWidth =
        automationSet(*abutment, treatment) &&
        abutment->getAutomationValue(treatment).valueEquals("add width to create core");
    // Pressure limits are asked for with width options 1 to 3 only. Otherwise limitsDefined and
    // the three limits keep their defaults.
    if (in.tissueHandling >= 1 && in.tissueHandling <= 3)
    {
        bool override = false;
        in.limitsDefined =
            abutment->computeTissuePressureLimits(&in.maxBlanching, &in.maxGap, &in.ideal, &override);
    }
    in.blanchingDiameterPercent = preference.getBlanchingDiameterPercent();
    in.blanchingCircumfPercent = preference.getBlanchingCircumfPercent();
    in.noBlanchingDiameterPercent = preference.getNoBlanchingDiameterPercent();
    in.noBlanchingCircumfPercent = preference.getNoBlanchingCircumfPercent();
    in.heightsAboveInterface = {
        preference.getHeightFromImplantFacial(), preference.getHeightFromImplantLingual(),
        preference.getHeightFromImplantMesial(), preference.getHeightFromImplantDistal()};
    const auto children = abutment->getChildren();
    for (brandel::Component* child : children)
    {
        auto* tool = dynamic_cast<brandel::ZPRComponent*>(child);
        if (!tool || !tool->isA(TypeIds::InspectionToolComp))
            continue;
        // Each inspection tool adds four entries to both lists, so two tools give eight. A lookup
        // that throws is logged and its values are appended all the same, which keeps the position
        // of an item within its group of four. The ideal value is not kept.
        for (int item = 0; item < 4; ++item)
        {
            double lower = 0.0;
            double upper = 0.0;
            double ideal = 0.0;
            try
            {
                InspectionCriteria::instance()->getCriterion(item, abutment->getToothNumber(), 0.0, 0, lower,
                                                             upper, ideal, "Default");
            }
            catch (const std::exception& e)
            {
                m_logger->warn(e.what());
            }
            in.lowerCriteria.push_back(lower);
            in.upperCriteria.push_back(upper);
        }
    }
    return in;
}

// Plans the rules from the gathered inputs and moves each one that can be built into the solver. A
// planned rule for which nothing is built is skipped, and without a solver nothing is planned at
// all.
void MarginComp::configureOptimization(CSolver* solver, int mode, const SetupOptions& options)
{
    if (!solver)
        return;
    for (const detail::PlannedMarginRule& planned :
         detail::planMarginRules(setupInputs(mode, options), *m_logger))
        if (std::unique_ptr<Constraint> rule = detail::makeMarginRule(planned))
            solver->add(this, nullptr, std::move(rule), true);
}

// Gives the unit's crown transform when m_transformSet is 1 and its abutment transform otherwise.
// The pointer leads into the unit, so a write through it changes the unit's own values. It is null
// without a unit, and callers have to test for that.
TransformParameters* MarginComp::getTransformParameters()
{
    ToothUnitComp* unit = unitOf(*this);
    if (!unit)
        return nullptr;
    return m_transformSet == 1 ? &unit->getCrownTransformParameters()
                               : &unit->getAbutmentTransformParameters();
}

// Undoes the transforms from the outside in: first the unit frame, then, when usePoiFrame is
// false, the margin's own centres, angles and rotation. With true the point stays in unit
// coordinates.
Point3& MarginComp::toLocalPoint(Point3& out, const Point3& world, bool usePoiFrame)
{
    Transformer unit;
    getUnitFrame().toTransformer(unit);
    unit.invert();
    out = XForm(unit).transformPoint(world);
    const TransformParameters* t = getTransformParameters();
    if (!usePoiFrame && t)
    {
        Transformer poi;
        // Uses the same values as updateTransform. The two calls must stay alike, or the inverse
        // no longer leads back to the margin's local frame.
        makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                                t->getHexRotation(), poi);
        poi.invert();
        out = XForm(poi).transformPoint(out);
    }
    return out;
}

void MarginComp::dbinsertParameters()
{
    std::unique_ptr<MarginParametersDAO> dao(MarginParametersDAOFactory::getDAO(""));
    // Without a store nothing is written: the save must report it rather than claim success.
    if (!dao)
    {
        m_logger->error("Can't access database");
        throw std::runtime_error("Can't access database");
    }
    Target t = target();
    try
    {
        stamp(*t.record);
        t.record->assign(dao->create(getCaseIdNumber(), getNumber(), *t.record));
        // For a Dovren crown the record belongs to the root, so the identifiers of the new row are
        // copied to m_params as well. In the normal case the record is m_params and nothing
        // changes.
        m_params.setSeq(t.record->getSeq());
        m_params.setCaseToothId(t.record->getCaseToothId());
    }
    catch (const std::exception& e)
    {
        m_logger->error("(MarginComp::dbinsert) ");
        m_logger->error(e.what());
        // Logged and passed on with its type intact, so the caller learns that the save failed.
        throw;
    }
    m_logger->info(std::to_string(getCaseIdNumber()) + "-" + std::to_string(getNumber()) +
                   ": created margin parameters, id is " + std::to_string(t.record->getCaseToothId()) + " " +
                   std::to_string(t.record->getSeq()));
}

// Loads the target record when the command selects one for this margin. Failures are logged and
// not thrown, unlike in the two saves. A read that throws leaves the record as it was, because the
// assignment comes after it.
void MarginComp::dbselectParameters(Command& command)
{
    std::unique_ptr<MarginParametersDAO> dao(MarginParametersDAOFactory::getDAO(""));
    if (!dao)
    {
        m_logger->error("Can't access database");
        return;
    }
    const int caseNumber = getCaseIdNumber();
    const int number = getNumber();
    Target t = target();
    try
    {
        MarginParameters record;
        // A matching select command reads by case and margin number, and a command that picks a
        // margin row for this tooth reads that row. Any other command ends here with the record
        // untouched.
        if (SelectRecCmd::matches(command))
            record = dao->read(caseNumber, number);
        else if (const std::optional<int> row = SelectRecCmd::selectedMarginRow(command, getToothNumber()))
            record = dao->read(caseNumber, number, *row);
        else
            return;
        t.record->assign(record);
        // An id of -1 stands for no stored record. Defaults go in first and the ideal crown arch
        // then replaces them, so the defaults remain when the case, the arch or its entry for this
        // tooth is missing.
        if (t.record->getCaseToothId() == -1)
        {
            m_logger->info("No model info: " + std::to_string(caseNumber) + " " + std::to_string(number));
            m_logger->info("Using default margin parameters.");
            t.record->assign(MarginParameters());
            QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
            if (CrownArchComp* arch = root ? root->getCrownArch() : nullptr)
                if (const ToothUnitParameters* ideal =
                        arch->getPositionParameters(CrownArchComp::getIndex(getToothNumber())))
                {
                    t.record->assign(ideal->marginParameters);
                    m_logger->info("Margin parameters are initialized using the ideal crown arch.");
                }
        }
        stamp(*t.record);
        // Loading does not pass through setParameter, so the model refresh done there has to
        // happen here, followed by the transform and the conus geometry.
        refreshTargetModel(t);
        updateTransform();
        updateConusGeometry();
    }
    catch (const std::exception& e)
    {
        m_logger->error(" (MarginComp::dbselect) MarginParametersDAO exception caught:");
        m_logger->error(e.what());
    }
}

void MarginComp::dbupdateParameters()
{
    std::unique_ptr<MarginParametersDAO> dao(MarginParametersDAOFactory::getDAO(""));
    if (!dao)
    {
        m_logger->error("Can't access database");
        throw std::runtime_error("Can't access database");
    }
    Target t = target();
    bool inserted = false;
    try
    {
        stamp(*t.record);
        // A false result leads to an insert, so a record that has no row yet can be saved through
        // the same call. As in dbinsertParameters, the new identifiers also go to m_params.
        if (!dao->update(*t.record))
        {
            t.record->assign(dao->create(getCaseIdNumber(), getNumber(), *t.record));
            m_params.setSeq(t.record->getSeq());
            m_params.setCaseToothId(t.record->getCaseToothId());
            inserted = true;
        }
    }
    catch (const std::exception& e)
    {
        m_logger->error(" (MarginComp::dbupdate) MarginParametersDAO exception caught:");
        m_logger->error(e.what());
        // Only the message is carried on: callers see a runtime_error whatever type was thrown,
        // whereas dbinsertParameters keeps the type.
        throw std::runtime_error(e.what());
    }
    const std::string id = std::to_string(t.record->getCaseToothId());
    m_logger->info(std::to_string(getCaseIdNumber()) + "-" + std::to_string(getNumber()) + " (" + id +
                   ") : " + (inserted ? "inserted" : "updated") + " margin parameters, id is " + id + " " +
                   std::to_string(t.record->getSeq()));
}

// Compares with the copies made by rememberLoadedParameters, so the answer means something only
// after that has run. Without a unit the margin parameters alone decide.
bool MarginComp::parametersModifiedSinceLoading()
{
    const TransformParameters* transform = getTransformParameters();
    return m_params != m_paramsLoaded || (transform && m_tparamsLoaded != *transform);
}

void MarginComp::rememberLoadedParameters()
{
    m_paramsLoaded = m_params;
    if (const TransformParameters* transform = getTransformParameters())
        m_tparamsLoaded = *transform;
}

void MarginComp::dumpModifiedParameters()
{
    std::ostringstream out;
    out << "=== MarginComp: parameters modified since loading ===\n";
    out << "_paramsLoaded: " << m_paramsLoaded << "\n";
    out << "_params: " << m_params << "\n";
    out << "--------------------\n";
    out << "_tparamsLoaded: " << m_tparamsLoaded << "\n";
    out << "*getTransformParameters(): ";
    if (const TransformParameters* transform = getTransformParameters())
        out << *transform;
    out << "\n====================";
    // The report is put together first and logged as one entry, so other messages cannot land
    // between its lines.
    m_logger->warn(out.str());
}

// The margin's rules come with its unit's other parts.
void MarginComp::addDesignConstraints() {}

// Replaces the component's own parameters, even where target() would choose the root's record. The
// model is updated at once, as it would otherwise keep the old values.
void MarginComp::setMarginParameters(const MarginParameters& parameters)
{
    m_params = parameters;
    if (m_marginModel)
        m_marginModel->parameters = m_params;
}

// Adds the same delta to the four heights, so the differences between the sides stay as they are.
// It resolves its own target and updates the model itself, and so also works when called from
// outside setParameter.
void MarginComp::shiftMarginHeights(double delta)
{
    const bool sync = syncDovrenHeights();
    Target t = target();
    for (Side side : {Facial, Lingual, Left, Right})
    {
        setHeight(*t.record, side, heightOf(*t.record, side) + delta);
        if (t.root && sync && t.abutment)
            setDovrenHeight(*t.abutment, side, dovrenHeightOf(*t.abutment, side) + delta);
    }
    if (t.model)
        t.model->parameters = *t.record;
}

void MarginComp::fitMarginHeight()
{
    // Both flags are cleared ahead of the early returns, so they are down even when no solver or
    // matching rule is found.
    m_fitMarginFull = false;
    m_fitMarginRequested = false;
    ToothUnitComp* unit = unitOf(*this);
    AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    CSolver* solver = globalSolver.load();
    if (!solver)
        return;
    // The rule of this tooth: another tooth's gives that tooth's targets.
    MarginSoftTissue* tissue = nullptr;
    for (const auto& rule : solver->getConstraints())
    {
        auto* candidate = dynamic_cast<MarginSoftTissue*>(rule.get());
        if (candidate && candidate->getMarginComp() == this)
        {
            tissue = candidate;
            break;
        }
    }
    if (!tissue)
        return;
    // The array runs facial, left, right, lingual, while the rule takes lingual second, hence the
    // indices 0, 3, 1, 2. The lambdas hold bare pointers, which is enough because they are called
    // only during this call and are not stored.
    fitMarginHeightWith(
        abutment,
        [tissue](std::array<double, 4>& target)
        { tissue->computeTargetHeights(target[0], target[3], target[1], target[2]); },
        [solver] { solver->solve(false); });
}

// Looks for heights near the targets that the abutment accepts. Each pass asks for fresh targets,
// as they may move with the geometry just solved, and then works through the sides one after
// another. At most five passes run; the search ends early when a pass leaves the sides practically
// unchanged and the result is valid.
void MarginComp::fitMarginHeightWith(AbutmentComp* abutment,
                                     const std::function<void(std::array<double, 4>&)>& targets,
                                     const std::function<void()>& solve)
{
    // Sides in the order facial, left, right, lingual.
    static const Side order[4] = {Facial, Left, Right, Lingual};
    // Without an abutment any height counts as valid, so one trial per side is enough.
    const auto valid = [abutment] { return !abutment || abutment->shiftValid(); };
    // The heights have to reach the model and the abutment before the solve. Validity is asked
    // only after these steps, since before them it would describe the previous heights.
    const auto apply = [&]
    {
        if (m_marginModel)
            m_marginModel->parameters = m_params;
        if (abutment)
            abutment->afterSolve();
        solve();
    };
    // The starting heights are the far end of the trials, which lead from the target towards them.
    std::array<double, 4> orig{};
    for (int k = 0; k < 4; ++k)
        orig[k] = heightOf(m_params, order[k]);
    std::array<double, 4> target{};
    for (int pass = 0; pass < 5; ++pass)
    {
        targets(target);
        std::array<double, 4> before{};
        for (int k = 0; k < 4; ++k)
            before[k] = heightOf(m_params, order[k]);
        for (int k = 0; k < 4; ++k)
        {
            // Each side gets a new series in each pass. At least one trial is applied; when the
            // series runs out without a valid height, the last trial stays in place and the next
            // side has its turn.
            detail::MarginHeightTrials trials(target[k], orig[k]);
            do
            {
                setHeight(m_params, order[k], trials.next());
                apply();
            } while (!valid() && !trials.done());
        }
        // All four sides have to hold still: a change of 0.0005 on each counts as settled, while
        // 0.002 on a single side calls for another pass.
        bool settled = true;
        for (int k = 0; k < 4; ++k)
            settled = settled && std::fabs(heightOf(m_params, order[k]) - before[k]) < 0.001;
        if (settled)
        {
            if (valid())
                break;
            // Settled but not valid, so another pass from the same ends would bring little new.
            // The heights jump to the targets, and later trials lead towards these instead of the
            // starting heights.
            orig = target;
            for (int k = 0; k < 4; ++k)
                setHeight(m_params, order[k], target[k]);
            apply();
        }
    }
    // When the passes end without valid heights, the targets of the last pass are taken, valid or
    // not, and applied once more so that model, abutment and solver agree with the record.
    if (!valid())
    {
        for (int k = 0; k < 4; ++k)
            setHeight(m_params, order[k], target[k]);
        apply();
    }
}

// Raises the side heights of the record passed in, not those of m_params. The offset is added to
// what is there, so a second call on the same record would add it twice.
void MarginComp::addInterfaceHeightOffset(MarginParameters& parameters)
{
    ToothUnitComp* unit = unitOf(*this);
    AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    if (!abutment)
        return;
    const InterfaceParameters p = abutment->getInterfaceParameters();
    double offset = 0.0;
    // Interface 178 uses leadinHeight, and those listed under CurvedInterfaces use transHeight.
    // For others the record stays unchanged. An offset of 0.5 turns a facial height of 2 into 2.5.
    if (p.interfaceId == 178)
        offset = p.leadinHeight;
    else
    {
        const std::vector<int> curved = Config::getIntList("Model", "CurvedInterfaces", ",");
        if (std::find(curved.begin(), curved.end(), p.interfaceId) == curved.end())
            return;
        offset = p.transHeight;
    }
    parameters.setHeightFacial(parameters.getHeightFacial() + offset);
    parameters.setHeightLingual(parameters.getHeightLingual() + offset);
    parameters.setHeightLeft(parameters.getHeightLeft() + offset);
    parameters.setHeightRight(parameters.getHeightRight() + offset);
}

// Measures how far a margin point lies along the margin's axis and corrects this by the abutment's
// offset length, depending on how the margin axis leans against the unit's axis. The axis is the
// image of the local negative y direction, so points below the local origin count as positive.
double MarginComp::computeHeightFromImplant(const Point3& localPoint)
{
    ToothUnitComp* unit = unitOf(*this);
    const XForm localToCase = unit ? unit->getTransform() * XForm(poiFrameOf(getTransformParameters()))
                                   : XForm(poiFrameOf(getTransformParameters()));
    const Point3 origin(0.0, 0.0, 0.0);
    const Point3 below(0.0, -1.0, 0.0);
    const Point3 a0 = localToCase.transformPoint(origin);
    // The difference of two transformed points cancels the translation and leaves the direction
    // alone.
    const Vector3 axis = normalize(localToCase.transformPoint(below) - a0);
    const Vector3 unitAxis = normalize(unitToCasePoint(below) - unitToCasePoint(origin));
    const Point3 q = localToCase.transformPoint(localPoint);
    // Splits the vector from a0 to q into the part along the axis and the rest at right angles to
    // it.
    const Vector3 along(axis * dot(q - a0, axis));
    const Vector3 beside(q, a0 + along);
    // A point on the axis (up to rounding) has no side: m stays zero, so theta is 0.
    const Vector3 m = beside.length() > 1e-9 ? normalize(axis.cross(beside)) : Vector3(0.0, 0.0, 0.0);
    // If both axes coincide, r is at right angles to the axis for a point beside it, so the cosine
    // is 0 and k drops out. A lean of 30 degrees straight towards or away from the point makes the
    // cosine 0.5 in size, so half of k is applied.
    const Vector3 r = normalize(unitAxis.cross(m));
    const double theta = axis.angle(r) * kPi / 180.0;
    // A length has no sign, so the side of the origin is restored here. With transforms that keep
    // lengths, a local y of -5 gives 5 and a local y of 3 gives -3.
    const double h = along.dot(axis) < 0.0 ? -along.length() : along.length();
    AbutmentComp* abutment = unit ? unit->getAbutment() : nullptr;
    const double k = abutment ? abutment->offsetLength() : 0.0;
    return h - k * std::cos(theta);
}

Point3 MarginComp::unitToCasePoint(const Point3& point)
{
    ToothUnitComp* unit = unitOf(*this);
    // Without a unit, unit and case coordinates are taken to be the same.
    return unit ? unit->getTransform().transformPoint(point) : point;
}

// Gathers the tissue octree, papilla locations and frame for the depth computation.
// context.gingival merely points at the curve that the gingival argument owns, so the caller has
// to keep that alive as long as the context is used. Missing tissue gives false, whereas a missing
// gingival curve only leaves the pointer unset.
bool MarginComp::depthContext(detail::MarginDepthContext& context, std::unique_ptr<NurbsCurve>& gingival)
{
    ToothUnitComp* unit = unitOf(*this);
    QuorvaneCaseComp* root = findQuorvaneCaseComp(this);
    if (!unit || !root)
        return false;
    const int tooth = unit->getNumber();
    Dfd2OutputComp* output = root->getDfd2Output(tooth);
    SoftTissueComp* tissue = output ? output->getSoftTissue() : nullptr;
    if (!tissue || !tissue->getSurfaceOctree())
        return false;
    context.tissue = tissue->getSurfaceOctree();
    context.conus = dynamic_cast<ConusAbutmentComp*>(unit->getAbutment()) != nullptr;
    context.leftPapillaLoc = m_params.getLeftPapilla().getLoc();
    context.rightPapillaLoc = m_params.getRightPapilla().getLoc();
    context.localToCase = unit->getTransform() * XForm(poiFrameOf(getTransformParameters()));
    // An absent tooth is reported as the largest size_t value, which has to be tested before the
    // index is cast to int.
    const std::size_t index = output->indexOfTooth(tooth);
    auto* curve = index == static_cast<std::size_t>(-1)
                      ? nullptr
                      : dynamic_cast<MeshSurfaceComp*>(output->getGingivalMargin(static_cast<int>(index)));
    if (curve)
    {
        std::vector<Point3> points;
        curve->getPoints(points);
        PointVector through;
        for (const Point3& point : points)
            through.append(point);
        gingival = std::make_unique<InterpolatedCurve>(3, through, true, nullptr, nullptr);
        context.gingival = gingival.get();
    }
    return true;
}

void MarginComp::computeMarginDepths(const std::vector<Point3>& points,
                                     const std::vector<double>& curveParams, std::vector<double>& depths,
                                     std::vector<Point3>& adjustedPoints, std::vector<bool>& found,
                                     bool useContourDirections, double tangentAngle, int mode)
{
    // Without the case's tissue, or with too few curve parameters, the outputs stay empty.
    detail::MarginDepthContext context;
    std::unique_ptr<NurbsCurve> gingival;
    // A false result does not stop the call: the computation below then gets the context as it was
    // first built. The message is confined to the case with a gingival curve and no conus
    // abutment.
    if (depthContext(context, gingival) && context.gingival && !context.conus &&
        curveParams.size() < points.size())
        m_logger->error("MarginComp::computeMarginDepths: fewer curve parameters than points");
    detail::computeMarginDepths(context, points, curveParams, depths, adjustedPoints, found,
                                useContourDirections, tangentAngle, mode);
}

// Samples the model's contour and has the samples adjusted by tissue depth. Without a model or
// tissue, adjustedPoints stays as it was; a sample count that yields no indices empties it.
void MarginComp::getDepthAdjustedMarginPoints(int sampleCount, std::vector<Point3>& adjustedPoints)
{
    detail::MarginDepthContext context;
    std::unique_ptr<NurbsCurve> gingival;
    if (!m_marginModel || !depthContext(context, gingival))
        return;
    // Contour and angles are both read from the model, so it is updated before either of them.
    m_marginModel->update();
    std::vector<Point3> contour;
    m_marginModel->getMarginPoints(contour, XForm());
    const std::vector<double>& parameters = m_marginModel->pointAngles;
    // The smaller size sets the limit, so that an index is valid in both lists: 100 points with 98
    // angles give 98.
    const int count = static_cast<int>(std::min(contour.size(), parameters.size()));
    const std::vector<int> indices = detail::marginSampleIndices(count, sampleCount);
    if (indices.empty())
    {
        m_logger->error("MarginComp::getDepthAdjustedMarginPoints: sample count " +
                        std::to_string(sampleCount) + " outside 1-" + std::to_string(count));
        adjustedPoints.clear();
        return;
    }
    std::vector<Point3> sampled;
    std::vector<double> sampledParameters;
    for (int i : indices)
    {
        sampled.push_back(contour[static_cast<std::size_t>(i)]);
        sampledParameters.push_back(parameters[static_cast<std::size_t>(i)]);
    }
    // Required by the call but dropped afterwards; only the adjusted points go back to the caller.
    std::vector<double> depths;
    std::vector<bool> found;
    detail::computeMarginDepths(context, sampled, sampledParameters, depths, adjustedPoints, found, true,
                                Config::getDouble("Constants", "TangentAngleForMarginDepthAdjustment"), 0);
}

// True for 1 to 3, 14 to 19 and 30 to 32. Numbers outside 1 to 32, such as 0 or 33, also give
// true, so the range has to be checked beforehand.
bool isMolarTooth(int tooth)
{
    return !((tooth >= 4 && tooth <= 13) || (tooth >= 20 && tooth <= 29));
}

MarginComp* createMarginComp(const brandel::CaseId& caseId, int tooth)
{
    // No parent is passed, so what depends on the unit, such as the transform parameters, is out
    // of reach until the component has been placed under one.
    return new MarginComp(std::string(brandel::kMargin), caseId, tooth);
}

namespace detail
{

// m_e walks from the target towards orig, m_diff is the distance still to go and m_sign the
// direction from orig to target. Equal heights get the sign -1.
MarginHeightTrials::MarginHeightTrials(double target, double orig)
    : m_target(target), m_orig(orig), m_e(target), m_diff(target - orig),
      m_sign(target - orig > 0.0 ? 1.0 : -1.0)
{
}

// Alternates between steps beyond the target and steps back towards orig. With the counters at
// zero, target 3.0 and orig 2.0 give 3.0, 2.9, 3.1, 2.8 and 3.2; after three values from the
// outward branch only inward ones follow: 2.7, 2.6 and so on.
double MarginHeightTrials::next()
{
    double value = 0.0;
    if ((m_n % 2 == 1 && m_j < 3) || m_i >= 3)
    {
        if (std::fabs(m_diff) > 0.1)
        {
            m_e -= 0.1 * m_sign;
            m_diff = m_e - m_orig;
            value = m_e;
        }
        else
        {
            // Within 0.1 of orig the walk ends, and the trials continue from orig itself in steps
            // of 0.1 past it, away from the target.
            value = m_orig - 0.1 * m_j * m_sign;
            ++m_j;
        }
    }
    else
    {
        value = m_target + 0.1 * m_i * m_sign;
        ++m_i;
    }
    ++m_n;
    return value;
}

std::array<double, 4> defaultBaseShapeWeights(int tooth)
{
    if (tooth == 3)
        return {0.75, 0.55, 0.55, 0.75};
    if (tooth == 14)
        return {0.55, 0.75, 0.75, 0.55};
    if ((tooth >= 4 && tooth <= 13) || (tooth >= 20 && tooth <= 29))
        return {0.5, 0.5, 0.35, 0.35};
    return {0.65, 0.65, 0.65, 0.65};
}

} // namespace detail

} // namespace KTV
