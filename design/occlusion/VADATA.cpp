/*
 * Builds the articulator state of a case on top of the loader and moves the jaw through its
 * excursions. The constructor places the casts, wraps the crowns as obstructions, and connects the
 * kinematics, excursion manager and envelopes by raw pointers to objects held here or by the
 * loader. Computing an excursion walks its steps through the manager, stores a transform per step
 * and then derives the envelopes. A rigid update first refreshes the crown pointers and then
 * reruns the excursion. The loader must outlive this object.
 */
#include "design/occlusion/VADATA.h"

#include "components/crowns/CrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "design/occlusion/VADATALoader.h"
#include "services/Logger.h"

namespace KTV
{

namespace
{

const Logger& dataLog()
{
    static const Logger logger("morvane.lib.featuredetector.featureutils");
    return logger;
}

std::vector<CObj3D*> crownObjectsOf(const ObstructionList& obstructions)
{
    std::vector<CObj3D*> objects;
    for (const auto& obstruction : obstructions)
        if (obstruction->crownObject)
            objects.push_back(obstruction->crownObject);
    return objects;
}

} // namespace

VADATA::VADATA(VADATALoader& loader) : m_loader(&loader), m_toothEnvelopes(33)
{
    m_upperCase = loader.upperCast();
    m_lowerCase = loader.lowerCast();
    m_upperCase->transform(loader.upperCastTransform());
    m_upperCase->ensureOctree();
    m_lowerCase->transform(loader.lowerCastTransform());
    m_lowerCase->ensureOctree();
    // The copies are taken after the cast transforms, so they already carry them and need only
    // m_caseToWork further down.
    m_upperWork = std::make_unique<CObj3D>(*m_upperCase);
    m_lowerWork = std::make_unique<CObj3D>(*m_lowerCase);

    dataLog().info("Loading obstructions");
    for (int tooth : loader.teeth())
    {
        CObj3D* crown = loader.getCrownObj(tooth);
        if (!crown)
            continue;
        crown->ensureOctree();
        auto obstruction = std::make_unique<ArticulatorObstruction>();
        obstruction->crownObject = crown;
        obstruction->name = std::to_string(tooth);
        obstruction->upper = tooth < 17;
        (tooth > 16 ? m_lowerObstructions : m_upperObstructions).push_back(std::move(obstruction));
    }
    // Both lists must be complete before any points are selected, because each jaw's obstructions
    // are matched against the other jaw's cast and crowns.
    const std::vector<CObj3D*> upperCrowns = crownObjectsOf(m_upperObstructions);
    const std::vector<CObj3D*> lowerCrowns = crownObjectsOf(m_lowerObstructions);
    for (auto& obstruction : m_upperObstructions)
        obstruction->selectPoints(*m_lowerCase, lowerCrowns);
    for (auto& obstruction : m_lowerObstructions)
        obstruction->selectPoints(*m_upperCase, upperCrowns);

    m_caseToWork = loader.caseToWork();
    m_workToArticulator = loader.workToArticulatorTransform();
    m_upperWork->transform(m_caseToWork);
    m_lowerWork->transform(m_caseToWork);
    m_kinematics = std::make_unique<JawKinematics>(m_workToArticulator);
    // The manager receives plain pointers to the casts, kinematics and obstruction lists. Being
    // declared after them in the class, it is destroyed before them; keep that member order.
    m_excursionManager = std::make_unique<ExcursionManager>(
        m_upperWork.get(), m_lowerWork.get(), m_upperCase, m_lowerCase, m_kinematics.get(), m_caseToWork,
        &m_upperObstructions, &m_lowerObstructions, loader.castsGiven(), loader.caseId());
    for (int type = 0; type < 5; ++type)
    {
        m_excursions[static_cast<std::size_t>(type)].type = type;
        m_excursions[static_cast<std::size_t>(type)].buildSteps();
    }
    // Slots are indexed by tooth number, so slot 0 stays empty and the vector needs 33 entries.
    // This has to follow the assignment of m_caseToWork, which toothPoint() applies. Each tooth
    // faces the work cast of the opposite jaw.
    for (int tooth : loader.teeth())
        if (tooth >= 1 && tooth <= 32)
            m_toothEnvelopes[static_cast<std::size_t>(tooth)] =
                std::make_unique<ToothEnvelope>(m_kinematics.get(), toothPoint(tooth, true), tooth < 17,
                                                tooth < 17 ? m_lowerWork.get() : m_upperWork.get());
}

VADATA::~VADATA() = default;

void VADATA::computeExcursion(int index)
{
    if (index < 0 || index > 4)
        return;
    Excursion& excursion = m_excursions[static_cast<std::size_t>(index)];
    m_excursionManager->startExcursion(excursion);
    // The copy fixes the number of passes before stepping starts, as stepTransform() gets the
    // excursion by non-const reference.
    const std::vector<ExcursionStep> steps = excursion.steps;
    for (std::size_t i = 0; i < steps.size(); ++i)
        stepTransform(excursion, static_cast<int>(i));
    // Excursion 4, "all", is computed like the others but clears no update flag.
    if (index < 4)
        m_excursionManager->setNeedsUpdate(index, false);
    for (const auto& envelope : m_toothEnvelopes)
        if (envelope)
            envelope->compute(excursion);
}

int VADATA::rigidUpdate(int index)
{
    dataLog().info("VADATA::rigidUpdate(" + excursionName(index) + ")");
    // The obstacles are refreshed even for an index out of range, which then returns 0.
    updateObstacles();
    if (index < 0 || index > 4)
        return 0;
    return m_excursionManager->rerunExcursion(m_excursions[static_cast<std::size_t>(index)]);
}

bool VADATA::updateObstacles()
{
    dataLog().info("update obstacles objects");
    // Replacing a crown frees the old copy, which leaves the obstruction's crownObject dangling.
    // The loop therefore fetches the pointers again whatever the result, and must come after this
    // call.
    const bool replaced = m_loader->updateCrowns();
    for (int tooth : m_loader->teeth())
    {
        ArticulatorObstruction* obstruction = findObstruction(tooth);
        if (!obstruction)
            continue;
        obstruction->crownObject = m_loader->getCrownObj(tooth);
        if (obstruction->crownObject)
            obstruction->points = obstruction->crownObject->points;
        else
            obstruction->points.clear();
        obstruction->basePoints = obstruction->points;
    }
    return replaced;
}

ArticulatorObstruction* VADATA::findObstruction(int tooth)
{
    // The constructor wrote the tooth number as the name, so "17" parses back to 17.
    for (ObstructionList* list : {&m_upperObstructions, &m_lowerObstructions})
        for (auto& obstruction : *list)
            if (std::atoi(obstruction->name.c_str()) == tooth)
                return obstruction.get();
    return nullptr;
}

Point3 VADATA::toothPoint(int tooth, bool toWork)
{
    QuorvaneCaseComp* root = m_loader->root();
    // Crown components are looked up under the tooth number plus 200, so tooth 8 is 208. Without a
    // crown the point is the case origin, which toWork still maps into working coordinates.
    auto* crown = root ? dynamic_cast<CrownComp*>(root->findByNumber(tooth + 200)) : nullptr;
    const Point3 point = crown ? crown->localToWorldPoint(Point3(0, 0, 0), false) : Point3(0, 0, 0);
    return toWork ? m_caseToWork.transformPoint(point) : point;
}

XForm VADATA::upperTransformAt(double p, double q, double alpha)
{
    m_kinematics->setJawPosition(p, q, alpha);
    // The rightmost factor acts first: case to work, jaw motion, then back to case. The kinematics
    // stay at this position afterwards, so callers that need the old one must restore it.
    return detail::inverseXForm(m_caseToWork) * m_kinematics->upperTransform() * m_caseToWork;
}

XForm VADATA::stepTransform(Excursion& excursion, int i)
{
    m_excursionManager->goToStep(excursion, i);
    // The caller must keep i within excursion.steps; only the store into stepTransforms is checked
    // against its size.
    const ExcursionStep& step = excursion.steps[static_cast<std::size_t>(i)];
    const XForm transform = upperTransformAt(step.p, step.q, step.alpha);
    if (static_cast<std::size_t>(i) < excursion.stepTransforms.size())
        excursion.stepTransforms[static_cast<std::size_t>(i)] = transform;
    return transform;
}

std::string excursionName(int type)
{
    static const char* const names[] = {"centr", "left", "right", "protr", "all"};
    return type >= 0 && type <= 4 ? names[type] : "OOPS";
}

} // namespace KTV
