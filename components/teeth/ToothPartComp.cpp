/*
 * Gives the components of one tooth position their shared behaviour. A command enters at
 * handleEvent, acts on the part and then travels down to its children. Lookups go the other way:
 * the parent is taken as the tooth unit and the unit's parent as the restoration, and a missing
 * link gives null, false or zero. The path-of-insertion code builds frames from the unit's matrix
 * and the part's transform record and turns the restoration's direction into them or back out. The
 * two shift flags combine into one state, and a change of that state returns to handleEvent as
 * commands.
 */
#include "components/teeth/ToothPartComp.h"

#include "components/commands/BrownshiftCmd.h"
#include "components/commands/RedshiftCmd.h"
#include "components/commands/UnbrownshiftCmd.h"
#include "components/commands/UnredshiftCmd.h"
#include "components/commands/UpdateExpressionCmd.h"
#include "components/outputs/ConstraintMessageComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothClasses.h"
#include "components/teeth/ToothUnitComp.h"
#include "design/constraints/WorkerDeferral.h"
#include "editor/model/StoreRecording.h"
#include "geometry/transforms/PoiTransforms.h"
#include "services/Pending.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace KTV
{

namespace
{

// The cleared flag counts only for a valid part; an invalid one is 0 either way.
int stateOf(bool valid, bool cleared)
{
    return !valid ? 0 : (cleared ? 2 : 1);
}

// Tries the direct parent only. The static_cast rests on the isA answer, so a part that answers
// the ToothUnitComp id must really be a ToothUnitComp.
ToothUnitComp* unitOf(const brandel::Component& part)
{
    auto* parent = dynamic_cast<ToothPartComp*>(part.getParent());
    return parent && parent->isA(TypeIds::ToothUnitComp) ? static_cast<ToothUnitComp*>(parent) : nullptr;
}

// Two steps up the tree: the part's unit, then the unit's own parent. Null if either step fails,
// so callers need one test only.
RestorationComp* restorationOf(const brandel::Component& part)
{
    ToothUnitComp* unit = unitOf(part);
    return unit ? dynamic_cast<RestorationComp*>(unit->getParent()) : nullptr;
}

// v through the rotation part of the frame's inverse; a singular frame is used as it is.
Vector3 toFrame(const XForm& frame, const Vector3& v)
{
    Transformer t;
    frame.toTransformer(t);
    t.invert();
    return XForm(t).rotate(v);
}

constexpr double kPi = 3.14159265358979323846;
constexpr double kRightAngle = kPi / 2.0;

// The local direction of the facial-lingual angle f and the mesial-distal angle m, both measured
// from upright, rotated back by the frame.
Vector3 poiOfAngles(const XForm& frame, double f, double m)
{
    // With f = 0 and m = 0 this is (0, 1, 0), the local y axis. A positive f leans it towards -z,
    // a positive m towards -x. When both are tilted the length drops below 1, hence the normalize.
    Vector3 local(-std::cos(f) * std::sin(m), std::cos(f) * std::cos(m), -std::sin(f) * std::cos(m));
    local.normalize();
    return frame.rotate(local);
}

// Fills all 16 elements, the last diagonal one included, so that a missing unit or record cannot
// be mistaken for an identity placement.
XForm zero()
{
    XForm m;
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            m(r, c) = 0.0;
    return m;
}

} // namespace

ToothPartComp::ToothPartComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : ZPRComponent(name, caseId, tooth, nullptr)
{
}

ToothPartComp::~ToothPartComp() = default;

void ToothPartComp::handleEvent(Command& command)
{
    if (command.isA(TypeIds::SelectRecCmd))
    {
        // Loading comes first so that the geometry is built from the parameters just read.
        dbselect(command);
        updateGeometry();
    }
    else if (command.isA(TypeIds::SaveRecCmd))
    {
        brandel::storeRecording(*this, command, m_isNew);
    }
    else if (command.isA(TypeIds::UpdateExpressionCmd))
    {
        if (auto* expression = dynamic_cast<UpdateExpressionCmd*>(&command))
            setParameter(*expression);
    }
    // Iterating over a copy keeps the loop valid when a child's handling of the command changes
    // this part's child list.
    const auto children = getChildren();
    for (brandel::Component* child : children)
        if (auto* zpr = dynamic_cast<brandel::ZPRComponent*>(child))
            zpr->handleEvent(command);
}

void ToothPartComp::dbselect(Command& command)
{
    dbselectParameters(command);
    // Has to follow the load: the remembered values are the baseline for
    // parametersModifiedSinceLoading, which the save guard of a frozen part asks.
    rememberLoadedParameters();
}

void ToothPartComp::dbinsert()
{
    // Only a frozen part is compared with its loaded values. The throw comes before the write, so
    // a changed frozen part stores nothing of its own.
    if (m_frozen && parametersModifiedSinceLoading())
    {
        dumpModifiedParameters();
        throw std::runtime_error("ToothPartComp::dbinsert() - Parameters have been modified since loading.");
    }
    dbinsertParameters();
}

void ToothPartComp::dbupdate()
{
    if (m_frozen && parametersModifiedSinceLoading())
    {
        dumpModifiedParameters();
        throw std::runtime_error("ToothPartComp::dbupdate() - Parameters have been modified since loading.");
    }
    dbupdateParameters();
}

void ToothPartComp::revalidate()
{
    if (m_frozen)
        addFrozenConstraints();
    else
        addDesignConstraints();
}

bool ToothPartComp::isA(int typeId) const
{
    // Exact comparison with one id. A derived class has to override this to answer its own id, and
    // unitOf depends on such an override.
    return typeId == TypeIds::ToothPartComp;
}

void ToothPartComp::retrieveParameter(Command&) {}

void ToothPartComp::setNumber(int number)
{
    m_number = number;
}

// The type tests go by getToothNumber(), not by the m_number that setNumber stores.
bool ToothPartComp::isAnterior() const
{
    return KTV::isAnterior(getToothNumber());
}
bool ToothPartComp::isPosterior() const
{
    return !KTV::isAnterior(getToothNumber());
}
bool ToothPartComp::isCentral() const
{
    return KTV::isCentral(getToothNumber());
}
bool ToothPartComp::isCanine() const
{
    return KTV::isCanine(getToothNumber());
}
bool ToothPartComp::isIncisor() const
{
    return KTV::isIncisor(getToothNumber());
}
bool ToothPartComp::isBicuspid() const
{
    return KTV::isBicuspid(getToothNumber());
}
bool ToothPartComp::isUpper() const
{
    return KTV::isUpper(getToothNumber());
}
bool ToothPartComp::isLower() const
{
    return !KTV::isUpper(getToothNumber());
}
bool ToothPartComp::isFirstOrThirdQuadrant() const
{
    return KTV::isFirstOrThirdQuadrant(getToothNumber());
}

int ToothPartComp::getTypeId() const
{
    return TypeIds::ToothPartComp;
}

int ToothPartComp::shiftState() const
{
    return stateOf(m_shiftValid, m_shiftCleared);
}

void ToothPartComp::setShiftActive(bool valid)
{
    applyShift(valid ? 1 : 0, -1);
}

void ToothPartComp::setShiftCleared(bool cleared)
{
    // The flag is swapped before applyShift runs, so the previous value is handed over; applyShift
    // could no longer read it.
    const bool previous = m_shiftCleared.exchange(cleared);
    applyShift(-1, previous ? 1 : 0);
}

// Works out the state before and after one flag changed and sends the commands for leaving the old
// and entering the new state. From the initial state 2, setShiftActive(false) gives 0 and sends
// Redshift. setShiftActive(true) then gives 1 and sends Unredshift and Brownshift, and
// setShiftCleared(true) gives 2 and sends Unbrownshift.
void ToothPartComp::applyShift(int valid, int previousCleared)
{
    // The exchange stores the new value and returns the old one in a single step; -1 leaves the
    // flag alone and only reads it.
    const bool oldValid = valid == -1 ? m_shiftValid.load() : m_shiftValid.exchange(valid == 1);
    const bool oldCleared = previousCleared == -1 ? m_shiftCleared.load() : previousCleared == 1;
    const int oldState = stateOf(oldValid, oldCleared);
    const int newState = stateOf(m_shiftValid, m_shiftCleared);
    // Setting a flag to the value it has ends here, as does changing cleared while the part is
    // invalid, since both count as state 0.
    if (oldState == newState)
        return;

    std::vector<int> commands;
    // The undo command goes in before the new colour's command. State 2 has no colour, so leaving
    // or entering it adds nothing.
    if (oldState == 0)
        commands.push_back(TypeIds::UnredshiftCmd);
    else if (oldState == 1)
        commands.push_back(TypeIds::UnbrownshiftCmd);
    if (newState == 0)
    {
        commands.push_back(TypeIds::RedshiftCmd);
        // Without this reset a part that becomes valid again would go straight to state 2 and skip
        // brown; now it stays in state 1 until setShiftCleared(true).
        m_shiftCleared = false;
    }
    else if (newState == 1)
    {
        commands.push_back(TypeIds::BrownshiftCmd);
    }

    // The list is captured by value because the lambda may run after this method has returned. The
    // part is captured as a bare pointer and must still exist at that time.
    runOnCallingThread(
        [this, commands]
        {
            for (int type : commands)
            {
                std::unique_ptr<Command> command;
                switch (type)
                {
                case TypeIds::UnredshiftCmd:
                    command = std::make_unique<UnredshiftCmd>();
                    break;
                case TypeIds::UnbrownshiftCmd:
                    command = std::make_unique<UnbrownshiftCmd>();
                    break;
                case TypeIds::RedshiftCmd:
                    command = std::make_unique<RedshiftCmd>();
                    break;
                // Only four ids are ever put in the list, so the default case stands for
                // BrownshiftCmd.
                default:
                    command = std::make_unique<BrownshiftCmd>();
                    break;
                }
                // The call is virtual, so a derived part's own handleEvent sees the command; the
                // base version merely passes these four on to the children.
                handleEvent(*command);
            }
        });
}

AbutmentParameters* ToothPartComp::getAbutmentParameters() const
{
    ToothUnitComp* unit = unitOf(*this);
    return unit ? unit->getAbutmentParametersOfUnit() : nullptr;
}

CrownParameters* ToothPartComp::getCrownParameters() const
{
    ToothUnitComp* unit = unitOf(*this);
    return unit ? unit->getCrownParametersOfUnit() : nullptr;
}

MarginParameters* ToothPartComp::getMarginParameters() const
{
    ToothUnitComp* unit = unitOf(*this);
    return unit ? unit->getActiveMarginParameters() : nullptr;
}

Margin* ToothPartComp::getMarginModel() const
{
    ToothUnitComp* unit = unitOf(*this);
    return unit ? unit->getActiveMarginModel() : nullptr;
}

bool ToothPartComp::getUnitTransformParameters(TransformParameters& out) const
{
    ToothUnitComp* unit = unitOf(*this);
    if (!unit)
        return false;
    out = getTransformSetSelector() == 1 ? unit->getCrownTransformParameters()
                                         : unit->getAbutmentTransformParameters();
    return true;
}

void ToothPartComp::setUnitTransformParameters(const TransformParameters& parameters)
{
    ToothUnitComp* unit = unitOf(*this);
    if (!unit)
        return;
    // Bound by reference, so that assign writes into the unit's own record and not into a local
    // copy.
    TransformParameters& target = getTransformSetSelector() == 1 ? unit->getCrownTransformParameters()
                                                                 : unit->getAbutmentTransformParameters();
    target.assign(parameters);
}

ConstraintMessageComp* ToothPartComp::getConstraintMessageComp() const
{
    for (brandel::Component* child : getChildren())
        if (auto* message = dynamic_cast<ConstraintMessageComp*>(child))
            if (message->isA(TypeIds::ConstraintMessageComp))
                return message;
    return nullptr;
}

XForm ToothPartComp::getUnitFrame()
{
    ToothUnitComp* unit = unitOf(*this);
    // The part's transform record is only tested for presence; the matrix itself comes from the
    // unit.
    if (!unit || !getTransformParameters())
        return zero();
    vtkNew<vtkMatrix4x4> matrix;
    unit->getTransformMatrix(matrix);
    double rowMajor[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            rowMajor[4 * r + c] = matrix->GetElement(r, c);
    // The array holds the matrix row by row: element (1, 3) sits at index 4 * 1 + 3 = 7.
    return XForm(rowMajor);
}

XForm ToothPartComp::getModelFrame()
{
    const TransformParameters* t = getTransformParameters();
    if (!unitOf(*this) || !t)
        return zero();
    Transformer base;
    getUnitFrame().toTransformer(base);
    Transformer result;
    // Centres, angles and hex rotation come from the part's own record, while the base is the
    // unit's frame.
    makePoiTransformTimes(base, t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                          t->getHexRotation(), result);
    return XForm(result);
}

XForm ToothPartComp::getModelBaseFrame()
{
    const TransformParameters* t = getTransformParameters();
    if (!unitOf(*this) || !t)
        return zero();
    Transformer poi;
    // Takes the same five values as getModelFrame but builds the transform with the helper that
    // setCrownFrame also uses, then multiplies the unit frame in from the left.
    makePoiTransformRotated(t->getCenterFl(), t->getCenterMd(), t->getAngleFl(), t->getAngleMd(),
                            t->getHexRotation(), poi);
    return getUnitFrame() * XForm(poi);
}

Vector3 ToothPartComp::restorationPoiIn(const XForm& frame)
{
    RestorationComp* restoration = restorationOf(*this);
    return restoration ? toFrame(frame, restoration->getPoi()) : Vector3(0.0, 0.0, 0.0);
}

Vector3 ToothPartComp::getLocalPoi()
{
    return restorationPoiIn(getModelFrame());
}

Vector3 ToothPartComp::getUnitPoi()
{
    return restorationPoiIn(getUnitFrame());
}

// Both angles lie between 0 and pi. An upright POI (0, 1, 0) gives 90 degrees for each, and (0, 1,
// 1) gives fl = 45 degrees. The sign of y is lost through fabs.
void ToothPartComp::getPoiAngles(double& fl, double& md)
{
    const Vector3 poi = getLocalPoi();
    fl = std::fabs(std::atan2(std::fabs(poi.y), poi.z));
    md = std::fabs(std::atan2(std::fabs(poi.y), poi.x));
}

void ToothPartComp::setPoiFlAngle(double flDegrees, bool update)
{
    RestorationComp* restoration = restorationOf(*this);
    if (!restoration)
        return;
    const XForm frame = getModelFrame();
    const Vector3 local = toFrame(frame, restoration->getPoi());
    // Recovers the present mesial-distal tilt from the local POI, so that only the other angle
    // changes. poiOfAngles counts from upright, while the angle here is 90 degrees when upright,
    // hence the subtraction.
    const double m = std::fabs(std::atan2(std::fabs(local.y), local.x)) - kRightAngle;
    // For flDegrees = 100, f is 10 degrees. With m = 0 the local direction becomes about (0,
    // 0.985, -0.174), which getPoiAngles reads back as 100 degrees.
    const double f = flDegrees * kPi / 180.0 - kRightAngle;
    restoration->setPoi(poiOfAngles(frame, f, m), update);
    if (update)
        restoration->updateGeometry();
}

void ToothPartComp::setPoiMdAngle(double mdDegrees, bool update)
{
    RestorationComp* restoration = restorationOf(*this);
    if (!restoration)
        return;
    const XForm frame = getModelFrame();
    const Vector3 local = toFrame(frame, restoration->getPoi());
    // The z axis is mirrored here, so the angle is taken from 90 degrees instead of the reverse;
    // the result is the same f that setPoiFlAngle uses.
    const double f = kRightAngle - std::fabs(std::atan2(std::fabs(local.y), -local.z));
    // For mdDegrees = 80, m is -10 degrees, which leans the direction towards +x.
    const double m = mdDegrees * kPi / 180.0 - kRightAngle;
    restoration->setPoi(poiOfAngles(frame, f, m), update);
    if (update)
        restoration->updateGeometry();
}

void ToothPartComp::setNumberInRange(int number, int first, int last, const char* message)
{
    if (number < first || number > last)
        throw std::out_of_range(message);
    // The qualified name switches off virtual dispatch. An override of setNumber can therefore
    // call this helper without being called again by it.
    ToothPartComp::setNumber(number);
}

Vector3 ToothPartComp::getRestorationPoiDirection()
{
    return restorationPoiIn(getWorldTransform());
}

Vector3 ToothPartComp::localToWorldDirection(const Vector3& direction, bool unitOnly)
{
    return (unitOnly ? getUnitFrame() : getModelFrame()).rotate(direction);
}

std::string ToothPartComp::getCaseIdText() const
{
    return std::to_string(getCaseId().id);
}

void ToothPartComp::setPartState(int state)
{
    m_partState = state;
}

void ToothPartComp::setCrownFrame(double centerFl, double centerMd, double angleFl, double angleMd,
                                  double hexRotation)
{
    Transformer poi;
    // The unit frame is not multiplied in, unlike in getModelBaseFrame; the placement holds the
    // part's own five values only.
    makePoiTransformRotated(centerFl, centerMd, angleFl, angleMd, hexRotation, poi);
    setXForm(XForm(poi));
}

void ToothPartComp::getParameterEntry(const UpdateExpressionCmd& command, std::string& key, double& value)
{
    command.get(key, value);
}

// Climbs to the top of the tree and tests the root's name before those of its descendants. The
// first component with the name decides: if it is of another class the result is null and the
// search does not go on. The const_cast is needed because the argument is const while the result
// is not.
QuorvaneCaseComp* findQuorvaneCaseComp(const brandel::Component* component)
{
    if (!component)
        return nullptr;
    const brandel::Component* root = component;
    while (root->getParent())
        root = root->getParent();
    if (root->getName() == "QuorvaneCase")
        return dynamic_cast<QuorvaneCaseComp*>(const_cast<brandel::Component*>(root));
    for (brandel::Component* node : root->getDescendants())
        if (node->getName() == "QuorvaneCase")
            return dynamic_cast<QuorvaneCaseComp*>(node);
    return nullptr;
}

} // namespace KTV
