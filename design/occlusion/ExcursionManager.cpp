/*
 * Moves the upper jaw over the lower one, measures the smallest gap and records which vertices
 * touch. moveTo() sets the pose, moves the close points and crown points, and calls
 * updateContacts(), which leaves the gap, closest point and contact lists in members. closeJaw()
 * reads those members to choose the next alpha, so each pose depends on the search before it.
 * startExcursion() prepares an excursion, goToStep() closes the jaw at one step and stores its
 * alpha, and rerunExcursion() replays the stored poses. Two coordinate systems are in use: work
 * for the casts being searched, case for the crowns.
 */
#include "design/occlusion/ExcursionManager.h"

#include "design/features/CObj3D.h"
#include "design/features/FeatureUtils.h"
#include "design/occlusion/Excursion.h"
#include "design/occlusion/JawKinematics.h"
#include "design/occlusion/SubUpdateContacts.h"
#include "design/occlusion/VADATALoader.h"
#include "services/Logger.h"
#include "services/ThreadPool.h"

#include <boost/thread/thread.hpp>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace KTV
{

namespace
{

// FLT_MAX as a double means that no gap was found; it is compared exactly, so it must be passed on
// unscaled.
constexpr double kNoGap = 3.4028234663852886e38;
constexpr unsigned kWorkers = 32;

const Logger& managerLog()
{
    static const Logger logger("morvane.lib.featuredetector.featureutils");
    return logger;
}

int toothOf(const ArticulatorObstruction& obstruction)
{
    return std::atoi(obstruction.name.c_str());
}

} // namespace

// Works up to a first contact search, and sets m_ok only after that. The case casts and both
// obstruction lists may be null, but kinematics must not be, because updateContacts() dereferences
// it.
ExcursionManager::ExcursionManager(CObj3D* upperWork, CObj3D* lowerWork, CObj3D* upperCase, CObj3D* lowerCase,
                                   JawKinematics* kinematics, const XForm& caseToWork,
                                   ObstructionList* upperObstructions, ObstructionList* lowerObstructions,
                                   bool castsGiven, int caseId)
    : m_closestPoint(0, 0, 0), m_kinematics(kinematics), m_upperWork(upperWork), m_lowerWork(lowerWork),
      m_upperCase(upperCase), m_lowerCase(lowerCase), m_upperObstructions(upperObstructions),
      m_lowerObstructions(lowerObstructions), m_caseToWork(caseToWork),
      m_workToCase(detail::inverseXForm(caseToWork)), m_castsGiven(castsGiven)
{
    const Logger& log = managerLog();
    log.info("ExcursionManager constructor");
    if (!upperWork || !lowerWork)
    {
        log.error("null data in ExcursionManager");
        return;
    }
    for (bool& flag : m_needsUpdate)
        flag = true;
    log.info("Building lower octree");
    // Both octrees are prepared here on the calling thread, before several workers share
    // m_lowerWork.
    m_lowerWork->ensureOctree();
    m_upperWork->ensureOctree();
    log.info("Finding close points");
    if (!loadUpperClosePoints(caseId, m_closePointIndices))
    {
        log.error("inadequate data in ExcursionManager");
        return;
    }
    for (int index : m_closePointIndices)
    {
        // A bad index ends the loop but keeps the points already taken: if entry 200 is the first
        // bad one, entries 0 to 199 remain, and the minimum of ten below decides whether they
        // suffice.
        if (index < 0 || static_cast<std::size_t>(index) >= m_upperWork->points.size())
        {
            log.error("Illegal close point file...re-run dfd2 on this case for Virtual Articulator");
            break;
        }
        m_closePoints.push_back(m_upperWork->points[static_cast<std::size_t>(index)]);
    }
    // Only the indices of points taken stay, so that index i names close point i.
    m_closePointIndices.resize(m_closePoints.size());
    // Copy of the unmoved points; every pose is computed from it, so rounding errors do not build
    // up from move to move.
    m_baseClosePoints = m_closePoints;
    m_contactCount = 0;
    log.info("VA: #close=" + std::to_string(m_closePoints.size()));
    if (m_closePoints.size() < 10)
    {
        log.error("inadequate data in ExcursionManager");
        return;
    }
    // Set before the first search so that the crowns already count in it.
    m_includeObstructions = true;
    updateContacts();
    m_ok = true;
}

ExcursionManager::~ExcursionManager() = default;

// Searches the current pose in parallel slices of close points, then lets the crowns compete for
// the closest point. Returns the smallest gap in work scale, or kNoGap when neither search finds
// one.
double ExcursionManager::updateContacts()
{
    const Vector3 direction = m_kinematics->toothFrame().zAxis;
    const unsigned n = static_cast<unsigned>(m_closePoints.size());
    // Rounded down, so the last slice takes the remainder: 100 points give 31 slices of 3 and a
    // last one of 7. Below 32 points the last slice holds them all.
    const unsigned size = static_cast<unsigned>(n * 0.03125);
    unsigned boundaries[kWorkers + 1];
    for (unsigned k = 0; k < kWorkers; ++k)
        boundaries[k] = k * size;
    boundaries[kWorkers] = n;

    // Cleared before the crown search as well, which appends its hits on the casts to these same
    // lists.
    m_upperContacts.clear();
    m_lowerContacts.clear();
    ThreadPool pool;
    // The workers receive addresses of the local boundaries and direction, so these must stay
    // unchanged until run() has finished.
    for (unsigned k = 0; k < kWorkers; ++k)
        pool.add(std::make_shared<SubUpdateContacts>(true, &boundaries[k], &boundaries[k + 1], &m_closePoints,
                                                     &m_closePointIndices, m_lowerWork, &direction));
    {
        // Keeps a boost interruption request from being thrown out of run() while the workers
        // still use those locals.
        boost::this_thread::disable_interruption noInterruption;
        pool.run();
    }

    double minimum = kNoGap;
    Point3 closest = m_closePoints.empty() ? Point3(0, 0, 0) : m_closePoints.front();
    int count = 0;
    for (unsigned k = 0; k < pool.size(); ++k)
    {
        const auto* worker = static_cast<const SubUpdateContacts*>(pool.get(k).get());
        // Strictly less, so with equal gaps the lower slice wins; merging in slice order also
        // keeps the contact order independent of thread timing.
        if (worker->minGap() < minimum)
        {
            minimum = worker->minGap();
            closest = worker->closestPoint();
        }
        m_upperContacts.insert(m_upperContacts.end(), worker->upperContacts().begin(),
                               worker->upperContacts().end());
        m_lowerContacts.insert(m_lowerContacts.end(), worker->lowerContacts().begin(),
                               worker->lowerContacts().end());
        count += worker->contactCount();
    }

    if (m_includeObstructions)
    {
        Point3 point(0, 0, 0);
        double gap = kNoGap;
        int crownCount = 0;
        obstructionContacts(point, gap, crownCount);
        count += crownCount;
        if (gap < kNoGap)
        {
            // Brings the crown gap from case to work scale, 2.54 becoming 0.1, to match the gaps
            // of the casts. The point needs the full transform instead.
            gap /= 25.4;
            const Point3 workPoint = m_caseToWork.transformPoint(point);
            // The candidates are compared by the alpha change that closeJaw() would apply and not
            // by gap size, since the same gap can need a different angle at another point.
            if (m_kinematics->Z2Alpha(workPoint, gap) > m_kinematics->Z2Alpha(closest, minimum))
            {
                minimum = gap;
                closest = workPoint;
            }
        }
    }
    m_contactCount = count;
    m_minGap = minimum;
    m_closestPoint = closest;
    return m_minGap;
}

// Tests upper crowns against the lower side and lower crowns against the upper side, and returns
// the deciding gap and point in case coordinates. A gap of kNoGap means that no crown found
// anything.
void ExcursionManager::obstructionContacts(Point3& point, double& gap, int& count)
{
    const Vector3 d = m_workToCase.rotate(m_kinematics->toothFrame().zAxis);
    ObstructionList empty;
    ObstructionList& uppers = m_upperObstructions ? *m_upperObstructions : empty;
    ObstructionList& lowers = m_lowerObstructions ? *m_lowerObstructions : empty;
    // All crowns are cleared before either search, because a search also appends to the opposing
    // crowns; clearing each one at its turn would lose those hits.
    for (ObstructionList* list : {&uppers, &lowers})
        for (auto& obstruction : *list)
            obstruction->contacts.clear();
    count = 0;

    struct Side
    {
        double gap = kNoGap;
        Point3 point{0, 0, 0};
    };
    // One side's crowns against the opposing cast and the opposing crowns.
    auto search = [&](ObstructionList& own, ObstructionList& opposing, CObj3D* opposingCast,
                      std::vector<int>& castContacts)
    {
        Side side;
        for (auto& obstruction : own)
        {
            auto keep = [&](double g, const Point3& p)
            {
                if (g < side.gap)
                {
                    side.gap = g;
                    side.point = p;
                }
            };
            Point3 p(0, 0, 0);
            // Shared by all searches of this crown: findContacts() changes g and p only for a
            // smaller gap, so they hold the crown's best so far.
            double g = kNoGap;
            if (opposingCast)
            {
                count += obstruction->findContacts(d, *opposingCast, castContacts, p, g, m_castsGiven);
                keep(g, p);
            }
            for (auto& other : opposing)
            {
                if (!other->crownObject)
                    continue;
                count +=
                    obstruction->findContacts(d, *other->crownObject, other->contacts, p, g, m_castsGiven);
                keep(g, p);
            }
        }
        return side;
    };
    const Side upper = search(uppers, lowers, m_lowerCase, m_lowerContacts);
    const Side lower = search(lowers, uppers, m_upperCase, m_upperContacts);

    const bool hasUpper = upper.gap < kNoGap;
    const bool hasLower = lower.gap < kNoGap;
    const Side* chosen = nullptr;
    if (hasUpper && hasLower)
    {
        const double upperAngle =
            m_kinematics->Z2Alpha(m_caseToWork.transformPoint(upper.point), upper.gap / 25.4);
        const double lowerAngle =
            m_kinematics->Z2Alpha(m_caseToWork.transformPoint(lower.point), lower.gap / 25.4);
        // As in updateContacts(), the larger alpha change decides; on a tie the lower side is
        // taken.
        chosen = upperAngle > lowerAngle ? &upper : &lower;
    }
    else if (hasUpper)
        chosen = &upper;
    else if (hasLower)
        chosen = &lower;
    if (chosen)
    {
        gap = chosen->gap;
        point = chosen->point;
    }
    else
        gap = kNoGap;
}

void ExcursionManager::moveClosePoints(const XForm& transform)
{
    m_closePoints.resize(m_baseClosePoints.size());
    for (std::size_t i = 0; i < m_baseClosePoints.size(); ++i)
        m_closePoints[i] = transform.transformPoint(m_baseClosePoints[i]);
}

void ExcursionManager::moveObstructions(const XForm& upperTransform)
{
    // Read from right to left: case to work, the upper jaw's motion, then back to case.
    const XForm inCase = m_workToCase * upperTransform * m_caseToWork;
    // Lower crowns are tested against upper objects that stay in their rest position, so they take
    // the inverse motion, which gives the same relative placement.
    const XForm opposite = detail::inverseXForm(inCase);
    if (m_upperObstructions)
        for (auto& obstruction : *m_upperObstructions)
            obstruction->movePoints(inCase);
    if (m_lowerObstructions)
        for (auto& obstruction : *m_lowerObstructions)
            obstruction->movePoints(opposite);
}

// The kinematics must be set first, since upperTransform() is read from it, and both point sets
// must be moved before the search measures them.
double ExcursionManager::moveTo(double p, double q, double alpha)
{
    m_kinematics->setJawPosition(p, q, alpha);
    const XForm t = m_kinematics->upperTransform();
    moveObstructions(t);
    moveClosePoints(t);
    return updateContacts();
}

// Repeatedly turns the smallest gap into a change of alpha and moves there, for at most ten
// rounds. It returns the alpha reached, or 0 if there was no gap to work from. The first round
// uses the gap of the previous pose, even when p and q have just been changed; later rounds
// correct for that.
double ExcursionManager::closeJaw()
{
    double best = 1000.0;
    double bestAlpha = 0.0;
    bool haveBest = false;
    double lastStep = 0.0;
    double result = 0.0;
    double g = m_minGap;
    int iterations = 0;
    do
    {
        ++iterations;
        if (m_minGap == kNoGap)
        {
            result = 0.0;
            // In a do-while loop this jumps to the condition, so the iteration limit still
            // applies.
            continue;
        }
        const double step = m_kinematics->Z2Alpha(m_closestPoint, m_minGap);
        const double alpha = m_kinematics->alpha() + step;
        g = moveTo(m_kinematics->p(), m_kinematics->q(), alpha);
        result = alpha;
        lastStep = step;
        // Remembers the smallest step by size among rounds that had contact; best starts at 1000
        // so that an ordinary first step replaces it.
        if (m_contactCount > 0 && std::fabs(step) < std::fabs(best))
        {
            best = step;
            bestAlpha = alpha;
            haveBest = true;
        }
        // A step this small counts as settled, but only with contact and a gap still above zero;
        // the loop condition accepts a tiny gap under the same two terms.
        if (std::fabs(step) < 0.002 && m_contactCount > 0 && g > 0)
            break;
    } while (!(std::fabs(m_minGap) < 2e-4 && m_contactCount > 0 && g > 0) && iterations < 10);

    // A long search that ends worse than it once was goes back: with a last step of 0.006 and a
    // best of 0.003, the jaw returns to the alpha of the 0.003 round.
    if (iterations > 5 && haveBest && std::fabs(lastStep) > std::fabs(best))
    {
        moveTo(m_kinematics->p(), m_kinematics->q(), bestAlpha);
        return bestAlpha;
    }
    return result;
}

// Closes the jaw from the alpha left by the previous pose, so the order in which steps are visited
// affects the starting point. The index i must be valid, as it is not checked.
void ExcursionManager::goToStep(Excursion& excursion, int i)
{
    ExcursionStep& step = excursion.steps[static_cast<std::size_t>(i)];
    m_kinematics->setJawPosition(step.p, step.q, m_kinematics->alpha());
    closeJaw();
    recordStepContacts(excursion, i);
    // Read back after closeJaw(), which may have returned to an earlier alpha; rerunExcursion()
    // relies on this value.
    step.alpha = m_kinematics->alpha();
    excursion.currentStep = i;
}

void ExcursionManager::startContacts(Excursion& excursion)
{
    // Lets a null obstruction list be passed as an empty one.
    static const ObstructionList none;
    excursion.resetContacts();
    excursion.initContacts(m_upperCase ? static_cast<int>(m_upperCase->points.size()) : 0,
                           m_lowerCase ? static_cast<int>(m_lowerCase->points.size()) : 0,
                           m_upperObstructions ? *m_upperObstructions : none,
                           m_lowerObstructions ? *m_lowerObstructions : none);
}

int ExcursionManager::startExcursion(Excursion& excursion)
{
    // Opens the jaw to pi/180, one degree in radians, at p = q = 0. Every step starts with this
    // alpha until goToStep() replaces it.
    moveTo(0.0, 0.0, 0.017453292519943295);
    startContacts(excursion);
    for (ExcursionStep& step : excursion.steps)
        step.alpha = m_kinematics->alpha();
    excursion.currentStep = 0;
    return static_cast<int>(excursion.steps.size());
}

// Repeats the stored poses without searching for closure, so steps not yet visited by goToStep()
// are measured at the alpha they were started with.
int ExcursionManager::rerunExcursion(Excursion& excursion)
{
    startContacts(excursion);
    for (std::size_t i = 0; i < excursion.steps.size(); ++i)
    {
        const ExcursionStep step = excursion.steps[i];
        moveTo(step.p, step.q, step.alpha);
        recordStepContacts(excursion, static_cast<int>(i));
    }
    return static_cast<int>(excursion.steps.size());
}

// Adds the current contacts to the excursion's running lists and stores them as the record of step
// i. Recording a step twice repeats its indices in the running lists but replaces the step's own
// record.
void ExcursionManager::recordStepContacts(Excursion& excursion, int i)
{
    auto append = [](std::vector<int>& to, const std::vector<int>& from)
    { to.insert(to.end(), from.begin(), from.end()); };
    if (!excursion.upperCastContacts.empty())
        append(excursion.upperCastContacts.front().indices, m_upperContacts);
    if (!excursion.lowerCastContacts.empty())
        append(excursion.lowerCastContacts.front().indices, m_lowerContacts);
    // An index outside the records still feeds the running lists; only the step record is skipped.
    const bool hasStep = i >= 0 && static_cast<std::size_t>(i) < excursion.stepContacts.size();
    StepContacts* record = hasStep ? &excursion.stepContacts[static_cast<std::size_t>(i)] : nullptr;
    if (record)
    {
        record->upperCast = m_upperContacts;
        record->lowerCast = m_lowerContacts;
    }
    const struct
    {
        ObstructionList* obstructions;
        std::vector<ContactList>* lists;
        bool upper;
    } sides[] = {{m_upperObstructions, &excursion.upperCrownContacts, true},
                 {m_lowerObstructions, &excursion.lowerCrownContacts, false}};
    for (const auto& side : sides)
    {
        if (!side.obstructions)
            continue;
        for (std::size_t k = 0; k < side.obstructions->size(); ++k)
        {
            const ArticulatorObstruction& obstruction = *(*side.obstructions)[k];
            // List k belongs to crown k, as initContacts() laid them out, so the obstructions must
            // keep their order during an excursion; a crown beyond the lists is passed over.
            if (k < side.lists->size())
                append((*side.lists)[k].indices, obstruction.contacts);
            const int tooth = toothOf(obstruction);
            // The record is indexed by tooth number, so names outside 0 to 32 are left out.
            if (record && tooth >= 0 && tooth <= 32)
                (side.upper ? record->upperCrowns : record->lowerCrowns)[tooth] = obstruction.contacts;
        }
    }
}

} // namespace KTV
