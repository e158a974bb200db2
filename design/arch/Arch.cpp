/*
 * Places the crowns of one dental arch along a curve taken from a statistical shape model that
 * covers both arches. Construction loads the model and builds the crowns in parallel; after that
 * update() does the work whenever the parameters or the gap adjustments have changed. It turns the
 * shape coefficients into points, the points into four corners per tooth, fits each crown rigidly
 * to its corners and then widens or narrows the crowns until neighbours meet. Crowns, corners,
 * offsets and gap adjustments are shared between these steps, so corners must be set before crowns
 * are fitted, and crowns must be fitted before gaps are measured. If the model cannot be loaded,
 * the mode count stays 0 and the crowns keep the placement they were loaded with.
 */
#include "design/arch/Arch.h"

#include "design/arch/CrownConnector.h"
#include "design/arch/InitCrownThread.h"
#include "design/lsmcrown/LSMCrown.h"
#include "geometry/octree/Octree.h"
#include "geometry/transforms/PointRegistration.h"
#include "services/Config.h"
#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/ThreadPool.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>

namespace KTV
{

namespace
{

// Any other arch id is treated as the lower arch.
constexpr int kUpperArch = 107;
constexpr double kPi = 3.14159265358979323846;
// 14 teeth with 4 corners each. The first 28 points hold corners 0 and 1 of each tooth in turn,
// the next 28 hold corners 2 and 3.
constexpr int kPointsPerArch = 56;
const char* const kRule = "--------------------------------------------";

// Tooth numbers run from 1 to 32 through both arches, so each arch has two premolars on either
// side.
bool isPremolar(int tooth)
{
    switch (tooth)
    {
    case 4:
    case 5:
    case 12:
    case 13:
    case 20:
    case 21:
    case 28:
    case 29:
        return true;
    default:
        return false;
    }
}

// A number of the log lines: general notation, 35 significant digits.
std::string number(double value)
{
    std::ostringstream out;
    // The classic locale keeps the decimal point and leaves out digit grouping, whatever the
    // global locale is.
    out.imbue(std::locale::classic());
    out << std::setprecision(35) << value;
    return out.str();
}

// The steady clock is not moved by changes of the system time, so a duration cannot turn negative.
double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads four bytes, lowest first, whatever the byte order of the machine: 2C 01 00 00 gives 300.
// On a short read it returns false and leaves value untouched.
bool readInt32(std::istream& in, std::int32_t& value)
{
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4))
        return false;
    value = static_cast<std::int32_t>(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 |
                                      std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
    return true;
}

bool readFloat32(std::istream& in, double& value)
{
    std::int32_t bits = 0;
    if (!readInt32(in, bits))
        return false;
    float f;
    // Copying the bytes reinterprets the bits as a float without breaking the aliasing rules.
    std::memcpy(&f, &bits, sizeof f);
    value = f;
    return true;
}

} // namespace

Arch::Arch(int archId, const NeighborLoader* loader, bool updatesDisabled)
    : ModelBase(0), archId(archId), m_logger(std::make_shared<Logger>("morvane.models.arch"))
{
    // The neighbour map must be in place before loadCrowns, which asks it which premolars to leave
    // out.
    if (loader)
        m_neighborMap = loader->neighborMap;
    loadCrowns(updatesDisabled);
}

// A nonzero flag turns updates off; no neighbour data is taken in here.
Arch::Arch(int archId, int flag)
    : ModelBase(0), archId(archId), m_logger(std::make_shared<Logger>("morvane.models.arch"))
{
    loadCrowns(flag != 0);
}

Arch::~Arch()
{
    // The arch owns the crowns it took over from the loading threads, so pointers from findCrown
    // end with it.
    for (LSMCrown* crown : crowns)
        delete crown;
}

// Together with lastTooth this gives 2 to 15 or 18 to 31, 14 teeth either way; the third molars 1,
// 16, 17 and 32 are left out.
int Arch::firstTooth() const
{
    return archId == kUpperArch ? 2 : 18;
}

int Arch::lastTooth() const
{
    return archId == kUpperArch ? 15 : 31;
}

// Runs one task per tooth and collects the crowns afterwards in tooth order, whichever task
// finishes first. With flag set, update() will do nothing for this arch.
void Arch::loadCrowns(bool flag)
{
    const auto start = std::chrono::steady_clock::now();
    const std::string folder = DataPaths::fam();
    loadPcaData(folder + "/avg-dual.txt", folder + "/eigval-dual.dat", folder + "/eigvec-dual.bin");
    m_logger->info("Loaded PCA data.");
    // Set before the tasks start, because each of them receives this arch.
    modelMethod = Config::getString("AnatomicalCrownModel", "Method") == "PCA" ? 2 : 1;

    ThreadPool pool;
    std::vector<std::shared_ptr<InitCrownThread>> threads;
    for (int tooth = firstTooth(); tooth <= lastTooth(); ++tooth)
    {
        if (isMissingBicuspid(tooth))
            continue;
        threads.push_back(std::make_shared<InitCrownThread>(tooth, this));
        pool.add(threads.back());
    }
    try
    {
        pool.run();
    }
    catch (...)
    {
        // The crowns of the threads that finished are still ours.
        for (const auto& thread : threads)
            delete thread->getCrown();
        throw;
    }
    for (const auto& thread : threads)
    {
        // Links each crown to the one before it in the list, so n crowns get n - 1 connectors.
        // Across a missing tooth 4 the connector joins teeth 3 and 5.
        if (!crowns.empty())
            connectors.push_back(new CrownConnector(crowns.back(), thread->getCrown()));
        crowns.push_back(thread->getCrown());
    }
    if (!flag)
        m_updatesEnabled = true;
    // One entry for each boundary, including both ends: entry i lies before crown i and entry i +
    // 1 after it, so 14 crowns need 15.
    m_gapAdjustments.assign(crowns.size() + 1, 0.0);
    m_logger->info("arch loading time: " + number(secondsSince(start)) + " sec.");
}

// Reads the mean shape, the variance of each mode and the modes. Everything is reset first and the
// mode count is set last, so any failure on the way leaves it at 0, which the alignment takes as
// having no model.
void Arch::loadPcaData(const std::string& meanPath, const std::string& eigenvaluePath,
                       const std::string& eigenvectorPath)
{
    m_meanShape.clear();
    m_eigenvalues.clear();
    m_eigenvectors.clear();
    m_modeCount = 0;
    m_vectorLength = 0;
    auto failedToOpen = [this](const std::string& path)
    {
        writeConsoleLine("failed to open " + path);
        m_logger->error("failed to open " + path);
    };

    std::ifstream mean(meanPath);
    if (!mean)
    {
        failedToOpen(meanPath);
        return;
    }
    mean.imbue(std::locale::classic());
    double x, y, z;
    while (mean >> x >> y >> z)
        m_meanShape.emplace_back(x, y, z);

    std::ifstream values(eigenvaluePath);
    if (!values)
    {
        failedToOpen(eigenvaluePath);
        return;
    }
    values.imbue(std::locale::classic());
    long rows = 0, columns = 0;
    std::vector<double> eigenvalues;
    if (values >> rows >> columns && rows > 0 && columns > 0)
        for (long r = 0; r < rows; ++r)
            for (long c = 0; c < columns; ++c)
            {
                double value = 0.0;
                if (!(values >> value))
                    break;
                // Only the first column counts, and the last row is dropped, just as the last
                // column of the eigenvector file is dropped below.
                if (c == 0 && r + 1 < rows)
                    eigenvalues.push_back(value);
            }

    std::ifstream vectors(eigenvectorPath, std::ios::binary);
    if (!vectors)
    {
        failedToOpen(eigenvectorPath);
        return;
    }
    std::int32_t r = 0, s = 0;
    vectors.seekg(0, std::ios::end);
    const std::streamoff size = vectors.tellg();
    vectors.seekg(0, std::ios::beg);
    const std::size_t meanPoints = m_meanShape.size();
    // The header must match the mean shape and the file length before anything is allocated.
    const bool consistent =
        readInt32(vectors, r) && readInt32(vectors, s) && s >= 2 && meanPoints >= 2 * kPointsPerArch &&
        static_cast<std::size_t>(r) == 3 * meanPoints && size == 8 + 4 * static_cast<std::streamoff>(r) * s &&
        eigenvalues.size() >= static_cast<std::size_t>(s - 1);
    if (!consistent)
    {
        m_logger->error("inconsistent arch shape data in " + eigenvectorPath + "; no shape modes loaded");
        return;
    }
    // The file stores one coordinate after another with all its modes; this turns it round, so
    // that modes[m] is one full mode. It is built apart from the member, so a failed read leaves
    // no half-filled model.
    std::vector<std::vector<double>> modes(static_cast<std::size_t>(s - 1), std::vector<double>(r));
    for (std::int32_t row = 0; row < r; ++row)
        for (std::int32_t column = 0; column < s; ++column)
        {
            double value = 0.0;
            if (!readFloat32(vectors, value))
            {
                m_logger->error("inconsistent arch shape data in " + eigenvectorPath +
                                "; no shape modes loaded");
                return;
            }
            if (column + 1 < s)
                modes[column][row] = value;
        }
    m_eigenvectors = std::move(modes);
    // Extra eigenvalues are cut off, leaving one for each mode.
    eigenvalues.resize(static_cast<std::size_t>(s - 1));
    m_eigenvalues = std::move(eigenvalues);
    m_modeCount = s - 1;
    m_vectorLength = r;
}

// Recomputes the arch if something changed and returns 0 either way. It holds a std::mutex
// throughout, which cannot be locked twice by one thread, so nothing called from here may call
// update() or findCrown() on this arch.
int Arch::update()
{
    std::lock_guard<std::mutex> lock(updateMutex());
    if (!m_updatesEnabled || !needsUpdate())
        return 0;
    m_logger->debug(kRule);
    m_logger->debug("Starting Arch::update " + std::to_string(archId));
    valid = true;
    alignToCoefficients(m_parameters.getCoefficients(), true);
    // The crowns have moved, so the connectors between them must be rebuilt.
    for (CrownConnector* connector : connectors)
        connector->forceRecompute = true;
    m_gapChanged = false;
    // Must follow the alignment, because alignToShape marks the parameters as modified; cleared
    // earlier, the flag would trigger a full update on every call.
    m_parameters.setModified(false);
    storeTransformParameters();
    m_logger->debug("Ending Arch::update " + std::to_string(archId));
    m_logger->debug(kRule);
    return 0;
}

bool Arch::needsUpdate()
{
    return m_parameters.isModified() || m_gapChanged;
}

void Arch::setParameters(const ArchParameters& parameters)
{
    m_parameters.assign(parameters);
}

// Zero coefficients add nothing to the mean. The parameters stay marked as modified, so the next
// enabled update() aligns to their own coefficients again.
void Arch::alignToMeanShape()
{
    alignToCoefficients(std::vector<double>(5, 0.0), true);
}

void Arch::alignToCoefficients(const std::vector<double>& coefficients, bool ownHalfOnly)
{
    // Without a shape model the crowns stay as they were loaded.
    if (m_modeCount == 0)
        return;
    m_archShape = shapeFromCoefficients(coefficients);
    if (!ownHalfOnly)
    {
        alignToShape(m_archShape);
        return;
    }
    // The upper arch fills the first half of the points and the lower arch the second: of 112
    // points, the lower arch takes 56 to 111.
    const std::size_t half = m_archShape.size() / 2;
    const auto first = m_archShape.begin() + static_cast<std::ptrdiff_t>(archId == kUpperArch ? 0 : half);
    alignToShape(std::vector<Point3>(first, first + static_cast<std::ptrdiff_t>(half)));
}

void Arch::alignToShape(const std::vector<Point3>& shape)
{
    setToothCorners(shape);
    m_parameters.setModified(true);
    const auto start = std::chrono::steady_clock::now();
    fitCrowns();
    m_logger->debug("arch alignment time: " + number(secondsSince(start)) + " sec.");
}

// Expects the points of one arch. A shorter shape is refused and the earlier corners stay in use.
void Arch::setToothCorners(const std::vector<Point3>& shape)
{
    if (shape.size() < static_cast<std::size_t>(kPointsPerArch))
    {
        m_logger->error("arch shape of " + std::to_string(shape.size()) + " points; tooth corners unchanged");
        return;
    }
    std::vector<int> missing;
    for (int tooth = firstTooth(); tooth <= lastTooth(); ++tooth)
    {
        // Tooth 8 has i = 6 and takes points 12, 13, 40 and 41; the last tooth, with i = 13, ends
        // at point 55.
        const std::size_t i = static_cast<std::size_t>(tooth - firstTooth());
        m_toothCorners[tooth] =
            ToothCorners(shape[2 * i], shape[2 * i + 1], shape[2 * i + 28], shape[2 * i + 29]);
        if (isMissingBicuspid(tooth))
            missing.push_back(tooth);
    }
    // Gaps are closed only after every tooth has its corners, because closing one reads the
    // missing tooth and the teeth behind it. Offsets from an earlier shape must not survive into
    // this one.
    m_toothOffsets.clear();
    for (int tooth : missing)
        closeBicuspidGap(tooth);
}

// Moves all teeth behind the missing premolar, up to the second molar, by one common vector
// towards the gap, so their spacing among themselves is kept.
void Arch::closeBicuspidGap(int tooth)
{
    std::vector<int> moving;
    switch (tooth)
    {
    case 4:
    case 20:
        moving = {tooth - 1, tooth - 2};
        break;
    case 5:
    case 21:
        moving = {tooth - 1, tooth - 2, tooth - 3};
        break;
    case 12:
    case 28:
        moving = {tooth + 1, tooth + 2, tooth + 3};
        break;
    case 13:
    case 29:
        moving = {tooth + 1, tooth + 2};
        break;
    default:
        m_logger->warn("Unexpected call with non-bicuspid tooth.");
        return;
    }
    // The nearest moving tooth sets the share of the distance that is closed: 1.0 if it is tooth 4
    // or 13, 0.95 for 20 or 29, 0.8 for a first molar. With tooth 13 missing, tooth 14 leads; if
    // the centroids lie 10 apart, teeth 14 and 15 move by 8.
    const int first = moving.front();
    double factor = 0.8;
    if ((first >= 4 && first <= 13) || (first >= 21 && first <= 28))
        factor = 1.0;
    else if (first == 20 || first == 29)
        factor = 0.95;
    const Point3 from = m_toothCorners[first].getCentroid();
    const Point3 to = m_toothCorners[tooth].getCentroid();
    const Vector3 v(factor * (to.x - from.x), factor * (to.y - from.y), factor * (to.z - from.z));
    for (int u : moving)
    {
        const ToothCorners& c = m_toothCorners[u];
        m_toothCorners[u] =
            ToothCorners(c.getCorner0() + v, c.getCorner1() + v, c.getCorner2() + v, c.getCorner3() + v);
        // Remembered so that putToothCorners can take the move out again.
        m_toothOffsets[u] = v;
    }
}

// Fits each crown to its corners first, then measures the gaps between the fitted crowns and
// spreads them over the neighbours.
void Arch::fitCrowns()
{
    const Vector3 unit(1.0, 1.0, 1.0), zero(0.0, 0.0, 0.0);
    // Starting from a neutral placement keeps the scales and shifts of an earlier run from adding
    // up.
    for (LSMCrown* crown : crowns)
        crown->setPlacement(unit, zero, zero);

    const auto start = std::chrono::steady_clock::now();
    const double a = m_parameters.getTeethFlAngle();
    const double h = m_parameters.getTeethHeight();
    const double sharpness = m_parameters.getTeethSharpness();
    for (LSMCrown* crown : crowns)
    {
        const int tooth = crown->toothNumber;
        crown->setShapeWeightA(sharpness);
        const XForm placement = crown->getXForm();
        std::vector<Point3> sources;
        // The order pairs these control points with corners 0 to 3; a different order would fit
        // the crown turned or mirrored.
        for (int index : {2, 1, 6, 5})
        {
            Point3 q;
            crown->getControlPointPosition(q, index, false);
            sources.push_back(placement.transformPoint(q));
        }
        const ToothCorners corners = getToothCorners(tooth);
        const std::vector<Point3> targets{corners.getCorner0(), corners.getCorner1(), corners.getCorner2(),
                                          corners.getCorner3()};
        XForm fit;
        if (!computeRigidTransform(targets, sources, fit))
        {
            m_logger->warn("no rigid fit of the crown of tooth " + std::to_string(tooth) +
                           " onto its corners");
            // The crown keeps its neutral placement but still takes part in the gap filling below.
            continue;
        }
        // Splits the rotation into turns about x, then y, then z. The clamp keeps a rounding error
        // such as 1.0000001 from making asin return NaN.
        const double rx = std::atan2(fit(2, 1), fit(2, 2));
        const double ry = -std::asin(std::clamp(fit(2, 0), -1.0, 1.0));
        const double rz = std::atan2(fit(1, 0), fit(0, 0));
        const bool canine = tooth == 6 || tooth == 11 || tooth == 22 || tooth == 27;
        const bool incisor = (tooth >= 7 && tooth <= 10) || (tooth >= 23 && tooth <= 26);
        // Back teeth tilt less: an angle of 6 degrees gives 6 for incisors, 4 for canines, 3 for
        // premolars and 2 for molars.
        const double divisor = isPremolar(tooth) ? 2.0 : canine ? 1.5 : incisor ? 1.0 : 3.0;
        const double w = a * kPi / 180.0 / divisor;

        // The two facial points raised by h and tilted by w, carried by the fit.
        const XForm tilt(w, 0.0, 0.0, Triplet(0.0, 0.0, 0.0), Triplet(1.0, 1.0, 1.0));
        Vector3 lift(0.0, 0.0, 0.0);
        for (int k = 0; k < 2; ++k)
        {
            const Point3 raised(sources[k].x, sources[k].y * h, sources[k].z);
            // Adds up how far height and tilt carry each point away from its fitted place. Half
            // the sum, added to the shift, brings the midpoint of the two points back to where the
            // plain fit put it.
            lift = lift +
                   Vector3(fit.transformPoint(sources[k]) - fit.transformPoint(tilt.transformPoint(raised)));
        }
        lift = lift * 0.5;

        Vector3 scale, shift, angles;
        crown->getPlacement(scale, shift, angles);
        const Vector3 moved = fit.getTranslation();
        // The tilt w can simply be added to rx, as both turn about x and that turn comes first.
        crown->setPlacement(Vector3(scale.x, scale.y * h, scale.z), shift + moved + lift,
                            Vector3(w + rx, ry, rz));
    }
    m_logger->debug("initial update and rigid transformation: " + number(secondsSince(start)) + " sec.");

    const std::vector<Vector3> gaps = computeGaps();
    const auto filling = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < crowns.size(); ++i)
    {
        LSMCrown* crown = crowns[i];
        crown->update();
        const double width = crown->initialWidth;
        const XForm placement = crown->getXForm();
        // Points along the row towards the next crown; computeGaps casts its rays the opposite
        // way.
        const Vector3 g = placement.rotate(Vector3(-1.0, 0.0, 0.0));
        const Vector3 left = i > 0 ? gaps[i - 1] : Vector3(0.0, 0.0, 0.0);
        const Vector3 right = i + 1 < crowns.size() ? gaps[i] : Vector3(0.0, 0.0, 0.0);
        // Lays the right gap along this crown's own axis with its full length, since it was
        // measured along the axis of the next crown.
        const Vector3 o = g * ((g.dot(right) > 0.0 ? 1.0 : -1.0) * right.length());
        const Vector3 m = (left + o) * 0.5;
        const double sign = g.dot(m) > 0.0 ? -1.0 : 1.0;
        // Each crown takes half of the gap on either side. With width 8, a left gap of 0.4 and a
        // right gap of 0.2, m has length 0.3 and the crown grows to 8.3; overlaps shrink it
        // instead.
        const double grown = width + sign * m.length();
        Vector3 scale, shift, angles;
        crown->getPlacement(scale, shift, angles);
        // Moves the centre towards the larger gap. In the same example the shift is 0.05 to the
        // left, so the growth of 0.3 splits into 0.2 left and 0.1 right, half of each gap.
        shift = shift + (left - o) * 0.25;
        // Both values are divisors below.
        if (std::fabs(width) < 1e-6 || std::fabs(grown) < 1e-6)
        {
            m_logger->warn("crown of tooth " + std::to_string(crown->toothNumber) +
                           " without mesio-distal width; its gaps are not filled");
            crown->setPlacement(scale, shift, angles);
            continue;
        }
        scale.x *= grown / width;
        scale.z *= grown / width;
        const double before = m_gapAdjustments[i];
        const double after = m_gapAdjustments[i + 1];
        // An entry shifts the boundary shared by two crowns. With 0.5 between crowns 0 and 1,
        // crown 0 loses 0.5 of width, crown 1 gains 0.5, and both centres move 0.25 towards the
        // start of the row.
        scale.x *= (before - after + grown) / grown;
        shift = shift - g * ((before + after) / 2.0);
        crown->setPlacement(scale, shift, angles);
    }
    m_logger->debug("filling gap time: " + number(secondsSince(filling)) + " sec.");
}

// Returns one vector per neighbouring pair, along the x axis of the second crown: its length is
// the distance, and it is reversed for an overlap. The crowns must already be placed.
std::vector<Vector3> Arch::computeGaps()
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<Vector3> gaps;
    double total = 0.0;
    for (std::size_t i = 0; i + 1 < crowns.size(); ++i)
    {
        LSMCrown* a = crowns[i];
        LSMCrown* b = crowns[i + 1];
        a->update();
        b->update();
        const XForm placementB = b->getXForm();
        Vector3 d = placementB.rotate(Vector3(1.0, 0.0, 0.0));
        Octree& tree = a->getOctree();
        // The tree is searched in the crown's present placement, which has changed since the last
        // run.
        tree.setTransform(a->getXForm());
        const std::vector<Point3>& vertices = b->getCurrentVertices();
        double overlap = 0.0, gap = std::numeric_limits<double>::max();
        bool behindHit = false, frontHit = false;
        const auto regions = b->getRegions();
        const auto right = regions.find("right");
        if (right != regions.end())
            for (std::uint32_t index : right->second)
            {
                if (index >= vertices.size())
                    continue;
                const Point3 p = placementB.transformPoint(vertices[index]);
                Point3 hit;
                double distance = 0.0;
                int triangle = -1;
                bool behind = false;
                if (!tree.intersectRay(p, d, hit, distance, triangle, true, behind, false,
                                       std::numeric_limits<double>::max()))
                    continue;
                if (behind)
                {
                    behindHit = true;
                    overlap = std::max(overlap, distance);
                }
                else
                {
                    frontHit = true;
                    gap = std::min(gap, distance);
                }
            }
        // A single hit behind a start point means the crowns overlap, and the deepest one counts;
        // otherwise the smallest distance in front does. Hits at 0.5 and 0.3 in front give 0.3,
        // and one more at 0.1 behind turns that into -0.1. Without a hit the value is 0.
        double value = 0.0;
        if (behindHit)
            value = -overlap;
        else if (frontHit)
            value = gap;
        total += value;
        gaps.push_back(d * value);
    }
    m_logger->debug("total gap: " + number(total));
    m_logger->debug("total gap computation time: " + number(secondsSince(start)) + " sec.");
    // With fewer than two crowns there is no pair to average over.
    if (crowns.size() > 1)
    {
        const double average = total / static_cast<double>(crowns.size() - 1);
        m_logger->debug("average gap: " + number(average));
        m_logger->debug("estimated average scale factor: " + number((average * 0.5 + 3.0) / 3.0));
    }
    return gaps;
}

// Adds each mode, weighted by its coefficient, to the mean shape. Surplus coefficients are ignored
// and absent ones count as 0.
std::vector<Point3> Arch::shapeFromCoefficients(const std::vector<double>& coefficients)
{
    std::vector<Point3> shape = m_meanShape;
    const std::size_t points = std::min(shape.size(), static_cast<std::size_t>(m_vectorLength / 3));
    const std::size_t modes = std::min(coefficients.size(), static_cast<std::size_t>(m_modeCount));
    for (std::size_t i = 0; i < modes; ++i)
        for (std::size_t j = 0; j < points; ++j)
        {
            const std::vector<double>& e = m_eigenvectors[i];
            shape[j].x += coefficients[i] * e[3 * j];
            shape[j].y += coefficients[i] * e[3 * j + 1];
            shape[j].z += coefficients[i] * e[3 * j + 2];
        }
    return shape;
}

// Projects the difference from the mean onto each mode, which undoes shapeFromCoefficients as long
// as the modes are orthonormal. The points must be in the order of the mean shape, upper arch
// first.
std::vector<double> Arch::coefficientsFromShape(const std::vector<Point3>& shape, unsigned count)
{
    const std::size_t modes =
        std::min(static_cast<std::size_t>(count), static_cast<std::size_t>(m_modeCount));
    const std::size_t points =
        std::min({shape.size(), m_meanShape.size(), static_cast<std::size_t>(m_vectorLength / 3)});
    std::vector<double> result(modes, 0.0);
    for (std::size_t b = 0; b < modes; ++b)
    {
        const std::vector<double>& e = m_eigenvectors[b];
        double c = 0.0;
        for (std::size_t j = 0; j < points; ++j)
            c += (shape[j].x - m_meanShape[j].x) * e[3 * j] + (shape[j].y - m_meanShape[j].y) * e[3 * j + 1] +
                 (shape[j].z - m_meanShape[j].z) * e[3 * j + 2];
        // Keeps each coefficient within three standard deviations: an eigenvalue of 4 gives a
        // limit of 6, so 7.5 becomes 6. A negative eigenvalue counts as 0, since its root would be
        // NaN.
        const double limit = 3.0 * std::sqrt(std::max(0.0, m_eigenvalues[b]));
        result[b] = std::clamp(c, -limit, limit);
    }
    return result;
}

std::vector<double> Arch::getEigenvalues()
{
    return std::vector<double>(m_eigenvalues.begin(), m_eigenvalues.begin() + m_modeCount);
}

std::vector<Point3> Arch::getShape()
{
    return m_archShape;
}

// The reverse of setToothCorners, writing into a shape that holds both arches. In 112 points,
// lower tooth 19 has i = 1 and base 56 and fills points 58, 59, 86 and 87.
void Arch::putToothCorners(std::vector<Point3>& shape, int tooth, const ToothCorners& corners)
{
    const std::size_t i = static_cast<std::size_t>(tooth - firstTooth());
    const std::size_t base = archId == kUpperArch ? 0 : shape.size() / 2;
    // The range of the tooth is tested first, because i wraps round for a tooth below the first
    // one.
    if (tooth < firstTooth() || tooth > lastTooth() || base + 2 * i + 29 >= shape.size())
    {
        m_logger->error("tooth " + std::to_string(tooth) + " has no corners in the arch shape");
        return;
    }
    // The move that closed a bicuspid gap is taken out, so the shape keeps its unclosed form and
    // the next setToothCorners does not apply the move twice.
    Vector3 offset(0.0, 0.0, 0.0);
    const auto found = m_toothOffsets.find(tooth);
    if (found != m_toothOffsets.end())
        offset = found->second;
    shape[base + 2 * i] = corners.getCorner0() - offset;
    shape[base + 2 * i + 1] = corners.getCorner1() - offset;
    shape[base + 2 * i + 28] = corners.getCorner2() - offset;
    shape[base + 2 * i + 29] = corners.getCorner3() - offset;
}

// Brings the arch up to date first, so a lookup can move every crown. Null is returned for a tooth
// of the other arch and for a missing bicuspid.
LSMCrown* Arch::findCrown(int tooth)
{
    update();
    for (LSMCrown* crown : crowns)
        if (crown && crown->toothNumber == tooth)
            return crown;
    return nullptr;
}

// Only records the change; the crowns follow at the next update().
void Arch::adjustGap(int index, double delta)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_gapAdjustments.size())
        return;
    double& entry = m_gapAdjustments[static_cast<std::size_t>(index)];
    // A step that would reach 2.0 either way is dropped whole, not shortened: from 1.5, adding 0.4
    // gives 1.9, while adding 0.5 changes nothing.
    if (std::fabs(entry + delta) < 2.0)
    {
        entry += delta;
        m_gapChanged = true;
    }
}

// Such a tooth gets no crown, and the teeth behind it move up.
bool Arch::isMissingBicuspid(int tooth)
{
    return isPremolar(tooth) && m_neighborMap.count(tooth) && m_neighborMap.getKind(tooth) == 4;
}

// An unknown tooth gives default corners and, unlike in getToothPoints, adds no entry to the map.
ToothCorners Arch::getToothCorners(int tooth) const
{
    const auto found = m_toothCorners.find(tooth);
    return found == m_toothCorners.end() ? ToothCorners() : found->second;
}

std::array<Point3, 4> Arch::getToothPoints(int tooth)
{
    const ToothCorners& corners = m_toothCorners[tooth];
    return {corners.getCorner0(), corners.getCorner1(), corners.getCorner2(), corners.getCorner3()};
}

// Nothing happens here or in clearChanges; update() does the recomputing and resets the change
// flags itself.
void Arch::recompute() {}

void Arch::clearChanges() {}

} // namespace KTV
