/*
 * Fits a pair of model arches, which share one placement and one set of shape coefficients, to the
 * scanned casts and the implants by least squares. Preparation builds cast meshes and octrees,
 * finds a rough alignment, picks usable teeth, draws surface samples and fixes the number of
 * penalties. During the solve, parameters are applied to both arches and the first penalty index
 * recomputes the whole vector, which later indices read. That vector must keep its length and
 * order throughout, so sampling replays the same random sequence on each evaluation.
 */
#include "design/optim/ArchOptimizer.h"

#include "components/outputs/QuorvaneCaseComp.h"
#include "data/material/RemoteScanType.h"
#include "data/records/ArchParameters.h"
#include "design/arch/Arch.h"
#include "design/lsmcrown/LSMCrown.h"
#include "design/occlusion/OcclusalPlane.h"
#include "design/occlusion/ToothSite.h"
#include "design/optim/ArchOptParameters.h"
#include "design/optim/ComputeDistanceThread.h"
#include "design/optim/OptimizerReport.h"
#include "design/optim/SpacedPoints.h"
#include "editor/base/NotifyEventCommand.h"
#include "editor/bus/CommandManager.h"
#include "editor/case/ACMComponent.h"
#include "editor/case/ArchComponent.h"
#include "editor/case/CombinedArchComponent.h"
#include "editor/model/Component.h"
#include "geometry/transforms/PointRegistration.h"
#include "geometry/transforms/Quaternion.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/ThreadPool.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace KTV
{
namespace
{

enum class Level
{
    Debug,
    Info,
    Warn,
    Error
};

// Messages go to the report when one is attached, else to the class logger.
void emit(OptimizerReport* report, const Logger& logger, Level level, const std::string& text)
{
    switch (level)
    {
    case Level::Debug:
        report ? report->debug(text) : logger.debug(text);
        break;
    case Level::Info:
        report ? report->info(text) : logger.info(text);
        break;
    case Level::Warn:
        report ? report->warn(text) : logger.warn(text);
        break;
    case Level::Error:
        report ? report->error(text) : logger.error(text);
        break;
    }
}

template <class T> std::string text(const std::string& prefix, const T& value)
{
    std::ostringstream out;
    out << prefix << value;
    return out.str();
}

// The 28 tooth positions the optimiser counts.
const int kCountedTeeth = 28;

// The regions of a crown with their directions in the crown model's frame.
struct Region
{
    const char* name;
    Vector3 direction;
};
// The index in this array carries meaning: the sampling loops test 0 for occlusal, 1 for facial
// and 2 for lingual, and store it as the kind of a sample. Reordering the rows would change which
// rays and which extra samples are made.
const Region kRegions[5] = {{"occlusal", Vector3(0.0, -1.0, 0.0)},
                            {"facial", Vector3(0.0, 0.0, -1.0)},
                            {"lingual", Vector3(0.0, 0.0, 1.0)},
                            {"left", Vector3(-1.0, 0.0, 0.0)},
                            {"right", Vector3(1.0, 0.0, 0.0)}};

// The vertex ids of a region; a missing region name throws.
const std::vector<std::uint32_t>& regionIds(LSMCrown& crown, const char* name)
{
    auto& regions = crown.getRegions();
    auto it = regions.find(name);
    // Looks the name up without inserting, so a missing region is an error and not an empty list.
    if (it == regions.end())
        throw std::out_of_range("invalid map<K, T> key");
    return it->second;
}

// Samples of a region: the vertex count times the sampling rate, rounded.
int sampleCount(std::size_t vertices, double rate)
{
    // Halves round up: 10 vertices at a rate of 0.25 give 3 samples. An empty region gives 0, and
    // the sampling loops depend on that, since they take a random number modulo the vertex count.
    return static_cast<int>(std::floor(static_cast<double>(vertices) * rate + 0.5));
}

// One crown of an arch as the sampling sees it: its component, model, surface and frame.
struct ArchCrown
{
    int tooth = 0;
    LSMCrown* model = nullptr;
    vtkSmartPointer<vtkPolyData> surface;
    // Takes crown coordinates to world coordinates: the component's own transform is applied
    // first, then that of the arch.
    XForm frame;

    Point3 vertex(std::uint32_t id) const
    {
        // An id beyond the surface, or a crown without one, leaves p at zero, so the result is the
        // origin of the crown's frame.
        double p[3] = {0.0, 0.0, 0.0};
        if (surface && id < static_cast<std::uint32_t>(surface->GetNumberOfPoints()))
            surface->GetPoint(id, p);
        return frame.transformPoint(Point3(p[0], p[1], p[2]));
    }
};

// Half a of the combined arch (0 upper, 1 lower) with its transform; null without an arch.
brandel::ArchComponent* archHalf(brandel::CombinedArchComponent* arch, int a, XForm& transform)
{
    if (!arch)
        return nullptr;
    // The transform is written only when there is a combined arch; otherwise the caller's value
    // stays as it was.
    transform = a == 0 ? arch->getUpperArchTransform() : arch->getLowerArchTransform();
    return a == 0 ? arch->getUpperArch() : arch->getLowerArch();
}

// The crowns of an arch in component order; crowns without a model are left out.
std::vector<ArchCrown> archCrowns(brandel::ArchComponent* arch, const XForm& archTransform)
{
    std::vector<ArchCrown> out;
    if (!arch || !arch->getArchModel())
        return out;
    for (brandel::ACMComponent* component : arch->getCrownComponents())
    {
        ArchCrown crown;
        crown.tooth = component->getToothNumber();
        // Matching goes by tooth number between the component, which has surface and transform,
        // and the arch model, which has regions and control points. Both are needed for a crown to
        // take part.
        crown.model = arch->getArchModel()->findCrown(crown.tooth);
        if (!crown.model)
            continue;
        crown.surface = component->getOutput();
        crown.frame = archTransform * component->getTransform();
        out.push_back(crown);
    }
    return out;
}

// The cast's surface in world coordinates.
void toCastObject(brandel::Component* cast, CObj3D& out)
{
    vtkSmartPointer<vtkPolyData> surface = cast->getOutput();
    // A cast without a surface leaves the mesh without faces, which buildCastObjects takes as a
    // sign to set up no octree for it.
    if (surface)
        polyDataToCObj3D(surface, out);
    out.transform(cast->getTransform());
}

} // namespace

ArchOptimizer::ArchOptimizer(const std::string& name, ArchOptParameters* parameters, OptimizerReport* report,
                             QuorvaneCaseComp* caseComp, brandel::CombinedArchComponent* archComp,
                             const std::vector<brandel::Component*>& casts,
                             const std::vector<brandel::Component*>& restorationCasts,
                             const ImplantLoader& implantLoader, const NeighborMap& neighbors,
                             double samplingRate, bool fullDistanceMode, bool requestViewUpdates,
                             bool edentulous, bool singleImplantSearch)
    : LMOptimizer(name, 0, parameters), _fullDistanceMode(fullDistanceMode), _edentulous(edentulous),
      _samplingRate(samplingRate), _caseComp(caseComp), _archComp(archComp), _casts(casts),
      _restorationCasts(restorationCasts), _implantLoader(implantLoader), _neighbors(neighbors),
      _requestViewUpdates(requestViewUpdates), _singleImplantSearch(singleImplantSearch)
{
    // The base starts with 0 penalty functions; the real number is set by countPenaltyFunctions at
    // the end of prepare, once samples and contacts are known.
    m_report = report;
    m_tolerance = 1e-4;
    m_adjustAfterRun = false;
    m_logger = std::make_shared<Logger>("morvane.lib.crownoptimizer.ArchOptimizer");
    // Goes through the upper groups before the lower ones and keeps the first placed implant of
    // each tooth. The list, the tips and the axes are filled together, so a tooth found in one is
    // in the other two as well.
    for (const std::vector<ImplantGroup>* groups : {&_implantLoader.upperGroups, &_implantLoader.lowerGroups})
        for (const ImplantGroup& group : *groups)
            for (const ImplantInfo& implant : group)
            {
                // The factor 25.4 brings implant data from inches to the millimetres of the arch.
                // _implants keeps the unscaled values, so whoever reads positions from it has to
                // scale them again, while tips and axes are ready for use.
                const Point3 position = implant.position * 25.4;
                const Point3 offset = implant.axisPoint * 25.4;
                const Vector3 axis = Vector3(position, offset).getNormalized();
                // The reference point of an implant lies 2.5 mm from its position along the axis,
                // which is also the middle one of the three points matched in fitImplantPoints.
                const Point3 tip = position + 2.5 * axis;
                emit(m_report, *m_logger, Level::Info, text("Tooth with implant: ", implant.tooth));
                // Looks only at implants already accepted. One that was skipped for lack of a
                // placement does not block a later entry for the same tooth.
                const bool known =
                    std::any_of(_implants.begin(), _implants.end(),
                                [&](const ImplantInfo& i) { return i.tooth == implant.tooth; });
                if (known)
                {
                    emit(m_report, *m_logger, Level::Warn,
                         text("Tooth already exists in implant vector: ", implant.tooth));
                    continue;
                }
                // An implant whose transform leaves the origin in place has no placement.
                if (implant.transform.transformPoint(Point3(0.0, 0.0, 0.0)) == Point3(0.0, 0.0, 0.0))
                    continue;
                _implants.push_back(implant);
                _implantTips[implant.tooth] = tip;
                _implantAxes[implant.tooth] = axis;
            }
}

ArchOptimizer::~ArchOptimizer()
{
    // The table is deleted here unless it is marked as external, in which case its owner has to
    // delete it.
    if (!_externalParameters)
        delete m_parameters;
}

void ArchOptimizer::printResult()
{
    emit(m_report, *m_logger, Level::Info, "Ending optimization...");
    std::ostringstream out;
    out << "*** Optimization Result ***\n"
        << "Time consumed: " << m_timeConsumed << " sec. \n"
        << "Status: " << m_status << "\n"
        << "Cost: " << m_cost << "\n"
        << "***************************";
    emit(m_report, *m_logger, Level::Info, out.str());
}

void ArchOptimizer::printParameters()
{
    std::ostringstream out;
    out << "Parameters: \n";
    if (m_parameters)
        static_cast<ArchOptParameters*>(m_parameters)->printTable(out);
    emit(m_report, *m_logger, Level::Info, out.str());
}

// Index 0 must be asked for first after each change of the parameters, since it alone triggers the
// computation. Any other index returns what the last computation left, and one beyond the vector
// throws std::out_of_range.
double ArchOptimizer::evaluate(int index)
{
    if (index == 0)
        computePenalties();
    return _penalties.at(static_cast<std::size_t>(index));
}

void ArchOptimizer::logCost()
{
    if (_verbose)
    {
        emit(m_report, *m_logger, Level::Warn, text("Current cost: ", m_cost));
        writeConsoleLine(text("    _costImplantPosition: ", _costImplantPosition));
        writeConsoleLine(text("    _costOcclusalContact: ", _costOcclusalContact));
        writeConsoleLine(text("    _costOcclusalOverlap: ", _costOcclusalOverlap));
        writeConsoleLine(text("    _costNeighborOverlap: ", _costNeighborOverlap));
    }
    else
        emit(m_report, *m_logger, Level::Debug, text("Current cost: ", m_cost));
    requestViewUpdate();
}

void ArchOptimizer::applyParameters()
{
    auto* table = static_cast<ArchOptParameters*>(m_parameters);
    // Built with unit scale from the table's angles and shifts. Both arches receive the same
    // placement, so they move as one rigid pair and their bite relation is not altered by the fit.
    const XForm placement(table->getRotationX(), table->getRotationY(), table->getRotationZ(),
                          Triplet(table->getShiftX(), table->getShiftY(), table->getShiftZ()),
                          Triplet(1.0, 1.0, 1.0));
    if (_archComp)
        _archComp->setArchTransforms(placement, placement);
    if (_debug)
    {
        std::ostringstream out;
        const std::string rule(44, '-');
        out << rule << "\n"
            << table->getRotationX() << " " << table->getRotationY() << " " << table->getRotationZ() << "\n"
            << table->getShiftX() << " " << table->getShiftY() << " " << table->getShiftZ() << "\n";
        for (double c : table->getCoefficients())
            out << c << "\n";
        out << rule << "\nxform: ";
        for (unsigned r = 0; r < 4; ++r)
        {
            out << "\n";
            for (unsigned c = 0; c < 4; ++c)
                out << placement(r, c) << (c < 3 ? " " : "");
        }
        out << "\n" << rule;
        writeConsoleLine(out.str());
    }
    // Upper and lower models also share the shape coefficients. The update has to follow, as the
    // crowns sampled by the next evaluation come from the updated model.
    XForm unused;
    for (int a = 0; a < 2; ++a)
        if (brandel::ArchComponent* arch = archHalf(_archComp, a, unused); arch && arch->getArchModel())
        {
            arch->getArchModel()->getParameters().setCoefficients(table->getCoefficients());
            arch->getArchModel()->update();
        }
}

void ArchOptimizer::plotCost(const std::string&) {}

void ArchOptimizer::onCompletion()
{
    // Teeth are selected again at the final placement, so the count below reflects where the
    // arches ended up and not where they started.
    selectTeeth();
    if (_debug)
        writeDebugPoints();
    const int fitted = _edentulous ? static_cast<int>(_implants.size())
                                   : kCountedTeeth - static_cast<int>(_excludedTeeth.size());
    // The contact cost is taken out before the average. A cost of 50 with 8 from contacts and 3
    // excluded teeth gives 42 / 25 = 1.68. Counts below 2 divide by 1, which covers zero teeth or
    // implants.
    _costPerTooth = (m_cost - _costOcclusalContact) / (fitted < 2 ? 1 : fitted);
    const auto info = [&](const std::string& line) { emit(m_report, *m_logger, Level::Info, line); };
    info("----- ArchOptimizer::onCompletion() -----");
    info(text("Total cost: ", m_cost));
    info(text("Total occlusal overlap cost: ", _costOcclusalOverlap));
    info(text("Total neighbor overlap cost: ", _costNeighborOverlap));
    info(text("Total implant position cost: ", _costImplantPosition));
    info(text("Total occlusal contact cost: ", _costOcclusalContact));
    info(text("Number of teeth: ", fitted));
    if (_edentulous)
        info("= Number of implants");
    info(text("Cost per tooth excluding contact cost: ", _costPerTooth));
}

void ArchOptimizer::writeDebugPoints()
{
    // Fixed names go only under the logs folder, never into a shared temporary folder.
    std::vector<Point3> samples;
    // Only the upper arch is written, and from it just the samples of teeth 6 and 8, to be viewed
    // against the octree's points of the upper cast.
    if (!_samples.empty())
        for (const ArchSample& sample : _samples[0])
            if (sample.tooth == 6 || sample.tooth == 8)
                samples.push_back(sample.position);
    const std::string folder = DataPaths::logs() + "/";
    PointVector(samples).write(folder + "archPointsUpper.asc", 2);
    std::vector<Point3> octreePoints;
    if (!_octrees.empty())
        for (std::int32_t i = 0; i < _octrees[0].getPointCount(); ++i)
            octreePoints.push_back(_octrees[0].getPoint(i));
    PointVector(octreePoints).write(folder + "octreePointsUpper.asc", 2);
}

// Fills the penalty vector in a fixed order: surface samples, implants, shape coefficients,
// contacts. countPenaltyFunctions has to mirror each block, since its total is compared with the
// vector's size at the end. The partial costs are the sums of squares of their block and serve
// reporting only; shape penalties have no such sum.
void ArchOptimizer::computePenalties()
{
    _penalties.clear();
    // Moves the existing samples to the current placement without changing their number.
    sampleSurfaces(false);

    // Fork-join over twice as many buckets as processors, samples in order (upper arch first).
    std::size_t total = 0;
    for (const std::vector<ArchSample>& arch : _samples)
        total += arch.size();
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
    const std::size_t bucketCount = 2 * std::max(1u, std::thread::hardware_concurrency());
    // Rounds up, so that the bucket index stays in range: 1000 samples in 16 buckets make 63 each,
    // with 55 left for the last. The minimum of 1 avoids a division by zero when there are no
    // samples, as in the edentulous case.
    const std::size_t perBucket = std::max<std::size_t>(1, (total + bucketCount - 1) / bucketCount);
    std::vector<std::vector<ArchSample>> buckets(bucketCount);
    std::size_t k = 0;
    // Samples are copied, so computed distances exist in the buckets and not in _samples. As
    // buckets are filled in sequence, reading them back in order restores the sample order, and a
    // penalty index means the same sample in every evaluation.
    for (const std::vector<ArchSample>& arch : _samples)
        for (const ArchSample& sample : arch)
            buckets[k++ / perBucket].push_back(sample);
    ThreadPool pool;
    // The tasks hold pointers to the buckets, so the buckets must outlive pool.run and must not be
    // resized before it returns.
    for (std::vector<ArchSample>& bucket : buckets)
        if (!bucket.empty())
            pool.add(std::make_shared<ComputeDistanceThread>(&bucket, _fullDistanceMode));
    pool.run();

    _costOcclusalOverlap = 0.0;
    _costNeighborOverlap = 0.0;
    for (const std::vector<ArchSample>& bucket : buckets)
        for (const ArchSample& sample : bucket)
        {
            // The solver gets the unsquared product, while the partial costs add its square. A
            // nonzero opposingDistance marks a sample made against the opposing cast. Other
            // samples count as neighbour overlap only when flagged so; the rest enter the vector
            // without being added to either sum.
            const double v = sample.weight * sample.distance;
            _penalties.push_back(v);
            if (sample.opposingDistance != 0.0)
                _costOcclusalOverlap += v * v;
            else if (sample.neighbour)
                _costNeighborOverlap += v * v;
        }

    _costImplantPosition = 0.0;
    if (_useImplantPosition)
    {
        const double slope = _implantSlope;
        // Linear up to 3 and ten times as steep beyond, with no jump where the parts meet. With a
        // slope of 2, a distance of 2 gives 4, a distance of 3 gives 6, and a distance of 5 gives
        // 20 * 2 + 6 = 46.
        const auto term = [slope](double x)
        { return x < 3.0 ? slope * x : 10.0 * slope * (x - 3.0) + 3.0 * slope; };
        for (int a = 0; a < 2; ++a)
        {
            XForm archTransform;
            brandel::ArchComponent* arch = archHalf(_archComp, a, archTransform);
            if (!arch || !arch->getArchModel())
                continue;
            // Each implant tooth that countPenaltyFunctions includes needs a crown component and a
            // model here, otherwise the vector comes out shorter than announced and the size check
            // at the end throws.
            for (brandel::ACMComponent* component : arch->getCrownComponents())
            {
                const int t = component->getToothNumber();
                auto tip = _implantTips.find(t);
                LSMCrown* model = tip == _implantTips.end() ? nullptr : arch->getArchModel()->findCrown(t);
                if (!model)
                    continue;
                const Point3 q = archTransform.transformPoint(Point3(model->getXForm().getTranslation()));
                // Distance to the axis line leaves the crown free to slide along the implant. Only
                // the edentulous fit adds the distance to the tip, which fixes the height too,
                // because it has no surface samples to do so.
                const double line = Line(_implantAxes[t], tip->second).distance(q);
                const double fl = term(line);
                _penalties.push_back(fl);
                _costImplantPosition += fl * fl;
                if (_edentulous)
                {
                    const double fp = term(q.distance(tip->second));
                    _penalties.push_back(fp);
                    _costImplantPosition += fp * fp;
                }
            }
        }
    }

    if (_usePcaPenalty)
    {
        auto* table = static_cast<ArchOptParameters*>(m_parameters);
        const std::vector<double>& coefficients = table->getCoefficients();
        const std::vector<double>& eigenvalues = table->getEigenvalues();
        // Reaches 20 at three standard deviations, which is the coefficient's limit in the table:
        // with an eigenvalue of 4, a coefficient of 3 gives 20 * 3 / 6 = 10. Every coefficient
        // needs its eigenvalue here, as at() throws for a missing one.
        for (std::size_t c = 0; c < coefficients.size(); ++c)
            _penalties.push_back(20.0 * std::fabs(coefficients[c]) / (3.0 * std::sqrt(eigenvalues.at(c))));
    }

    _costOcclusalContact = 0.0;
    if (_useOcclusalContact)
        for (const Point3& contact : _contactPoints)
        {
            // Finds the lower occlusal sample closest to the contact by a plain search through the
            // list that sampleSurfaces has just refilled.
            const ArchSample* nearest = nullptr;
            double best = 0.0;
            for (const ArchSample& sample : _lowerOcclusalSamples)
            {
                const double d = sample.position.distance(contact);
                if (!nearest || d < best)
                {
                    nearest = &sample;
                    best = d;
                }
            }
            double p = 0.0;
            if (nearest)
            {
                // A contact may be 4 away from the nearest sample without cost, or 10 when that
                // sample is on tooth 18 or 31. At a distance of 5.5 on tooth 20 the penalty is 10
                // * 1.5 = 15 and the cost grows by 225.
                const double threshold = nearest->tooth == 18 || nearest->tooth == 31 ? 10.0 : 4.0;
                if (best > threshold)
                {
                    p = 10.0 * (best - threshold);
                    _costOcclusalContact += p * p;
                }
            }
            // Pushed even when it is zero or when no sample exists, so that every contact keeps
            // its place in the vector.
            _penalties.push_back(p);
        }

    // The solver works with m_functions residuals, so a vector of another length would shift or
    // cut off its data. Stopping with an exception is the outcome for any mismatch between this
    // method and countPenaltyFunctions.
    if (static_cast<int>(_penalties.size()) != m_functions)
    {
        emit(m_report, *m_logger, Level::Error, "Size of penalty vector mismatches!");
        throw std::runtime_error("Size of penalty vector mismatches!");
    }
}

void ArchOptimizer::requestViewUpdate()
{
    // Does nothing unless updates were asked for and a command manager is current, so the fit also
    // runs without an editor.
    if (!_requestViewUpdates)
        return;
    brandel::CommandManager* manager = brandel::CommandManager::current();
    if (!manager)
        return;
    brandel::NotifyEventCommand command("RequestViewUpdate");
    manager->broadcast(command);
}

void ArchOptimizer::buildCastObjects()
{
    // The meshes and octrees are indexed like _casts, with 0 for upper and 1 for lower. A null
    // cast leaves an empty entry in its slot, so the other arch keeps its index.
    _castObjects.assign(_casts.size(), CObj3D());
    _restorationObjects.assign(_casts.size(), CObj3D());
    for (std::size_t i = 0; i < _casts.size(); ++i)
    {
        if (!_casts[i])
            continue;
        toCastObject(_casts[i], _castObjects[i]);
        if (_mergeRestorationCasts && i < _restorationCasts.size() && _restorationCasts[i])
        {
            toCastObject(_restorationCasts[i], _restorationObjects[i]);
            _castObjects[i].append(_restorationObjects[i]);
        }
    }
    // Octrees are made in a second pass, when the restoration meshes have been appended. Distances
    // and rays therefore see cast and restoration as one surface.
    _octrees.assign(_casts.size(), Octree());
    for (std::size_t i = 0; i < _casts.size(); ++i)
        if (!_castObjects[i].faces.empty())
            _octrees[i].setMesh(_castObjects[i]);
}

// Sets up everything the solver needs, once, unless realign forces it again. Realigning also sets
// the shape coefficients to zero and repeats both alignment steps; without it the arch starts from
// its present placement and shape.
void ArchOptimizer::prepare(bool realign, bool refreshArch)
{
    if (_prepared && !realign)
        return;
    if (!_archComp)
        throw std::logic_error("ArchOptimizer::prepare: no arch to fit");
    auto* table = static_cast<ArchOptParameters*>(m_parameters);
    // The upper arch's transform stands for both, and applyParameters then gives the same
    // placement to the lower arch.
    table->reset(_archComp->getUpperArchTransform(), realign);
    applyParameters();
    if (refreshArch)
        _archComp->updateArches();
    // Has to come before the alignments, which measure distances to the octrees, and before the
    // contact search, which reads the cast meshes.
    buildCastObjects();
    if (realign)
        alignByImplants();
    // Works on the casts and implants alone, so the arch placement has no influence on it. It can
    // switch off contacts and opposing samples, and must therefore precede sampling and counting.
    findOcclusalContactPoints();
    requestViewUpdate();
    if (realign)
        alignToOcclusalPlane();
    selectTeeth();
    if (!_edentulous)
    {
        const int implants = static_cast<int>(_implants.size());
        const int teeth = kCountedTeeth - static_cast<int>(_excludedTeeth.size());
        // Many implants and few usable teeth switch the fit to implants only. With 8 implants and
        // 24 teeth excluded, 4 teeth remain and the switch is made; a restoration cast prevents
        // it. The decision precedes sampling because an edentulous fit draws no samples.
        if (implants >= 6 && teeth < 6 && !hasDiagnostics())
        {
            emit(m_report, *m_logger, Level::Warn,
                 "Edentulous (maybe conus) case detected. Running fitting using only implant locations...");
            emit(m_report, *m_logger, Level::Info, text("    Number of implant sites: ", implants));
            emit(m_report, *m_logger, Level::Info, text("    Number of teeth to fit : ", teeth));
            emit(m_report, *m_logger, Level::Info, "    Case does not have diagnostics");
            _edentulous = true;
        }
    }
    requestViewUpdate();
    sampleSurfaces(true);
    // The alignments moved the placement but left the bounds around the old start. The second
    // reset centres them on the aligned position; without it the solver could be held away from
    // where it begins.
    table->reset(_archComp->getUpperArchTransform(), realign);
    // Comes after sampling, since it counts the samples that were made.
    countPenaltyFunctions();
    _prepared = true;
}

// Decides which teeth are not to be fitted to their own cast. The checks run from cheap to costly:
// implants, bite scan, missing cast and cusp profile first, then random probes of the surface.
// excludeTooth ignores repeats, so a tooth may fail more than one probe.
void ArchOptimizer::selectTeeth()
{
    _excludedTeeth.clear();
    // A fixed seed makes every run probe the same vertices, so a choice can change only through
    // placement, shape or casts.
    _random.seed(1);
    // Without implants the range is reversed on purpose: no tooth is both at least 32 and at most
    // 1, so the test for teeth near implants further down never holds.
    const int low = _implantTips.empty() ? 33 : _implantTips.begin()->first;
    const int high = _implantTips.empty() ? 0 : _implantTips.rbegin()->first;
    const auto warn = [&](const std::string& line) { emit(m_report, *m_logger, Level::Warn, line); };
    const auto info = [&](const std::string& line) { emit(m_report, *m_logger, Level::Info, line); };
    for (int a = 0; a < 2; ++a)
    {
        XForm archTransform;
        brandel::ArchComponent* arch = archHalf(_archComp, a, archTransform);
        const Octree* own = static_cast<std::size_t>(a) < _octrees.size() ? &_octrees[a] : nullptr;
        for (const ArchCrown& crown : archCrowns(arch, archTransform))
        {
            const int t = crown.tooth;
            // With a restoration cast, implant teeth are kept without further checks, because that
            // cast shows teeth at those sites. When only implant sites are wanted, the other teeth
            // go.
            if (hasDiagnostics())
            {
                if (implantAt(t))
                    continue;
                if (_implantSitesOnly)
                {
                    excludeTooth(t);
                    warn(text("Excluding tooth ", t) + " NOT on implant location");
                    continue;
                }
            }
            if (isBiteScanAgainstImplants(t))
            {
                excludeTooth(t);
                warn(text("Excluding tooth on bite scan ", t));
                continue;
            }
            if (static_cast<std::size_t>(a) >= _casts.size() || !_casts[a])
            {
                excludeTooth(t);
                warn(text("Excluding tooth on missing cast ", t));
                continue;
            }
            // A tooth whose cusp on the cast lies more than 5 below that of a neighbour is taken
            // as missing or worn: profiles of 7 and 1 differ by 6 and exclude the lower one. A
            // crown that no cast vertex reached has a huge negative profile and fails against any
            // neighbour that was reached.
            if (_castProfile[t - 1] - _castProfile[t] > 5.0 || _castProfile[t + 1] - _castProfile[t] > 5.0)
            {
                excludeTooth(t);
                warn(text("Excluding tooth based on cusp difference ", t));
                continue;
            }
            // Reached only without restoration casts, as the earlier block has already moved on
            // for implant teeth otherwise. The cast then shows no crown at this site to fit to.
            if (implantAt(t))
            {
                excludeTooth(t);
                warn(text("Excluding tooth ", t) + " on implant location");
                continue;
            }
            double distanceSum = 0.0;
            int samples = 0;
            int sideSamples = 0;
            int sideHits = 0;
            for (int r = 0; r < 5; ++r)
            {
                const std::vector<std::uint32_t>& ids = regionIds(*crown.model, kRegions[r].name);
                const int n = sampleCount(ids.size(), _samplingRate);
                const Vector3 direction = crown.frame.rotate(kRegions[r].direction).getNormalized();
                for (int k = 0; k < n; ++k)
                {
                    const Point3 position = crown.vertex(ids[_random.next() % ids.size()]);
                    Point3 closest;
                    int index = -1;
                    // Without an octree for this arch the probe adds the empty bound as its
                    // distance.
                    distanceSum += own ? own->getClosestPoint(position, closest, index) : Octree::emptyBound;
                    ++samples;
                    // All five regions count for the average distance, but only facial and lingual
                    // probes go on to the ray test.
                    if (r != 1 && r != 2)
                        continue;
                    ++sideSamples;
                    Point3 hit;
                    double distance = 0.0;
                    int triangle = -1;
                    bool behind = false;
                    if (own &&
                        own->intersectRay(position, direction, hit, distance, triangle, true, behind, false,
                                          Octree::emptyBound) &&
                        distance < 8.0)
                        ++sideHits;
                }
            }
            const double average = samples > 0 ? distanceSum / samples : 0.0;
            info(text("Distance to cast for tooth ", t) + text(": ", average));
            // Far from the cast on average means that there is probably no tooth under this crown.
            if (average > 10.0)
            {
                excludeTooth(t);
                warn(text("Excluding tooth: ", t) + text(", average distance to cast = ", average));
            }
            // Tested from one position before the first implant to one after the last, so implants
            // at 5 and 28 cover teeth 4 to 29, or everywhere when _checkAllFacialLingual is set. A
            // ray counts as a hit below a distance of 8. With 12 hits out of 50 the ratio is 0.24
            // and the tooth is excluded.
            if ((_checkAllFacialLingual || (t >= low - 1 && t <= high + 1)) && sideSamples > 0)
            {
                const double ratio = static_cast<double>(sideHits) / sideSamples;
                info(text("Facial/lingual hit ratio for tooth ", t) + text(": ", ratio));
                if (ratio < 0.3)
                {
                    excludeTooth(t);
                    warn(text("Excluding tooth: ", t) + text(", facial/lingual hit ratio to cast = ", ratio));
                }
            }
        }
    }
    std::ostringstream out;
    out << "Teeth to exclude: ";
    for (int t : _excludedTeeth)
        out << t << " ";
    out << "\n-- included teeth: ";
    // Leaves out 1, 16, 17 and 32, which gives the same 28 positions as kCountedTeeth.
    for (int t = 1; t <= 32; ++t)
        if (t != 1 && t != 16 && t != 17 && t != 32 &&
            std::find(_excludedTeeth.begin(), _excludedTeeth.end(), t) == _excludedTeeth.end())
            out << t << " ";
    info(out.str());
}

// Has two modes that must walk through the same steps. With resample it builds the sample lists;
// without, it replays the walk and overwrites positions and directions slot by slot. Weights,
// kinds and start distances stay as they were at the first pass, so the penalty vector keeps its
// meaning while the arch moves.
void ArchOptimizer::sampleSurfaces(bool resample)
{
    if (resample)
    {
        emit(m_report, *m_logger, Level::Info, text("sampling rate: ", _samplingRate));
        _samples.assign(2, std::vector<ArchSample>());
    }
    // Leaves two empty lists after a resample, so an edentulous fit has no surface penalties and
    // rests on implants and shape.
    if (_edentulous)
        return;
    _lowerOcclusalSamples.clear();
    // The same seed makes the replay pick the same vertices. This works only while each step of
    // the inner loop draws exactly one number, whether the tooth is excluded or not; a draw made
    // in one mode alone would shift every later sample.
    _random.seed(_seed);
    for (int a = 0; a < 2; ++a)
    {
        std::vector<ArchSample>& samples = _samples[static_cast<std::size_t>(a)];
        if (resample)
            samples.clear();
        // The next slot to refresh in a replay. It has to advance exactly where the resample mode
        // appends.
        std::size_t j = 0;
        Octree* own =
            static_cast<std::size_t>(a) < _octrees.size() ? &_octrees[static_cast<std::size_t>(a)] : nullptr;
        Octree* opposing = _samples.size() == 2 && static_cast<std::size_t>(1 - a) < _octrees.size()
                               ? &_octrees[static_cast<std::size_t>(1 - a)]
                               : nullptr;
        XForm archTransform;
        brandel::ArchComponent* arch = archHalf(_archComp, a, archTransform);
        for (const ArchCrown& crown : archCrowns(arch, archTransform))
        {
            const int t = crown.tooth;
            const bool excluded =
                std::find(_excludedTeeth.begin(), _excludedTeeth.end(), t) != _excludedTeeth.end();
            // An excluded tooth gives occlusal points alone. It adds no samples against its own
            // cast, yet still takes part in the bite against the opposing one.
            for (int r = 0; r < (excluded ? 1 : 5); ++r)
            {
                const std::vector<std::uint32_t>& ids = regionIds(*crown.model, kRegions[r].name);
                const int n = sampleCount(ids.size(), _samplingRate);
                const Vector3 direction = crown.frame.rotate(kRegions[r].direction).getNormalized();
                for (int k = 0; k < n; ++k)
                {
                    ArchSample sample;
                    sample.position = crown.vertex(ids[_random.next() % ids.size()]);
                    sample.direction = direction;
                    sample.weight = sampleWeight(t);
                    sample.tooth = t;
                    sample.excluded = excluded;
                    sample.ownOctree = own;
                    sample.opposingOctree = opposing;
                    // Lower occlusal points are kept in a list of their own for the contact
                    // penalties, rebuilt in both modes and including excluded teeth.
                    if (r == 0 && t > 16)
                    {
                        ArchSample occlusal = sample;
                        occlusal.weight = 1.0;
                        _lowerOcclusalSamples.push_back(occlusal);
                    }
                    // Own samples; a facial point is measured a second way too.
                    for (int copy = 0; !excluded && copy < (r == 1 ? 2 : 1); ++copy)
                    {
                        if (resample)
                        {
                            // Facial points yield two samples, the second one marked secondary.
                            // Occlusal, lingual, left and right points yield one.
                            ArchSample made = sample;
                            made.kind = r;
                            made.secondary = copy == 1;
                            samples.push_back(made);
                        }
                        else if (j < samples.size())
                        {
                            samples[j].position = sample.position;
                            samples[j].direction = sample.direction;
                            ++j;
                        }
                    }
                    // An occlusal point also gets a sample against the other cast, unless too much
                    // overlap was found there. Both conditions must stay the same between resample
                    // and replay, or the slots no longer match.
                    if (r != 0 || !opposing || _noOpposingSamples)
                        continue;
                    if (resample)
                    {
                        Point3 hit;
                        double distance = 0.0;
                        int triangle = -1;
                        bool behind = false;
                        const bool found =
                            opposing->intersectRay(sample.position, sample.direction, hit, distance, triangle,
                                                   true, behind, false, Octree::emptyBound);
                        sample.secondary = true;
                        // Keeps the penetration found at the start placement: a hit flagged as
                        // behind at 0.6 stores 0.6, while one at 0.05 or no such hit stores -1.0.
                        // The value is never 0, since 0 is what tells samples of the own cast
                        // apart.
                        sample.opposingDistance = found && behind && distance > 0.1 ? distance : -1.0;
                        samples.push_back(sample);
                    }
                    else if (j < samples.size() && samples[j].opposingDistance != 0.0)
                    {
                        // Refreshed only if the slot was made for the opposing cast, which the
                        // nonzero distance shows.
                        samples[j].position = sample.position;
                        samples[j].direction = sample.direction;
                        ++j;
                    }
                }
            }
        }
    }
}

// Gives teeth near an implant more influence. The weight falls linearly from 1 at the implant to
// _farWeight at 15 positions away: with 0.4 and a distance of 5 it is 1 - 5 * 0.6 / 15 = 0.8.
double ArchOptimizer::sampleWeight(int tooth)
{
    int nearest = 100;
    for (const auto& item : _implantTips)
    {
        const int implant = item.first;
        const bool sameArch = (tooth <= 16) == (implant <= 16);
        // A tooth of the other arch is mirrored to the position facing it, so tooth 19 counts as
        // 14 and is at distance 0 from an implant there.
        const int position = sameArch ? tooth : 33 - tooth;
        nearest = std::min(nearest, std::abs(position - implant));
    }
    double weight = 1.0 - nearest * (1.0 - _farWeight) / 15.0;
    if (!_implantSitesOnly && hasDiagnostics() && implantAt(tooth))
        weight *= _implantWeightFactor;
    return weight;
}

// Collects points of the lower cast that nearly touch the upper one, as seen along an implant
// axis. It needs an implant and both casts; without them the earlier contact list is left alone.
void ArchOptimizer::findOcclusalContactPoints()
{
    if (_implants.empty() || _castObjects.size() < 2 || _octrees.empty())
        return;
    // The map is sorted by tooth, so this is the implant with the lowest number. Its axis serves
    // as the bite direction for the whole cast.
    const int first = _implantTips.begin()->first;
    const Vector3 axis = _implantAxes[first];
    const Point3 tip = _implantTips[first];
    CObj3D& lower = _castObjects[1];
    const Octree& upper = _octrees[0];
    lower.buildVertexFaceLists();
    std::vector<Vector3> normals;
    lower.computeVertexNormals(normals);

    // A contact point closer than 1.5 to an earlier one is dropped.
    SpacedPoints contacts(1.5);
    int overlaps = 0;
    for (std::size_t v = 0; v < lower.points.size(); ++v)
    {
        const Point3& vertex = lower.points[v];
        Point3 hit;
        double distance = 0.0;
        int triangle = -1;
        bool behind = false;
        // A vertex whose normal meets the upper cast within 0.01 lies on or in that surface. It
        // counts as overlap and is not used as a contact.
        if (upper.intersectRay(vertex, normals[v], hit, distance, triangle, true, behind, false,
                               Octree::emptyBound) &&
            std::fabs(distance) < 0.01)
        {
            ++overlaps;
            continue;
        }
        // Skips vertices on the far side of the plane through the implant's tip, where the axis
        // points away from them.
        if (axis.dot(vertex - tip) < 0.0)
            continue;
        // The remaining vertices become contacts when the upper cast is less than 1 away along the
        // axis.
        if (upper.intersectRay(vertex, axis, hit, distance, triangle, true, behind, false,
                               Octree::emptyBound) &&
            distance < 1.0)
            contacts.add(vertex);
    }
    _contactPoints = contacts.points();
    emit(m_report, *m_logger, Level::Info,
         text("Number of contact points on lower cast obj: ", _contactPoints.size()));
    emit(m_report, *m_logger, Level::Info, text("Number of overlap points on lower cast obj: ", overlaps));
    if (overlaps > 1000)
    {
        emit(m_report, *m_logger, Level::Warn,
             "Too many overlap points -- not using occlusal contact points for fitting.");
        // Casts that run into each other give no reliable bite, so the contact penalties and the
        // opposing samples are both dropped. Nothing here turns them on again.
        _useOcclusalContact = false;
        _noOpposingSamples = true;
    }
}

// Announces the length of the vector that computePenalties will produce. A new kind of penalty has
// to be added in both places, under the same condition.
void ArchOptimizer::countPenaltyFunctions()
{
    int count = 0;
    for (const std::vector<ArchSample>& arch : _samples)
        count += static_cast<int>(arch.size());
    if (_useImplantPosition)
        for (int tooth = 2; tooth <= 31; ++tooth)
            if (tooth != 16 && tooth != 17 && implantAt(tooth))
                count += _edentulous ? 2 : 1;
    if (_usePcaPenalty && m_parameters)
        count += static_cast<int>(static_cast<ArchOptParameters*>(m_parameters)->getCoefficients().size());
    if (_useOcclusalContact)
        count += static_cast<int>(_contactPoints.size());
    emit(m_report, *m_logger, Level::Info, text("Total number of penalty functions: ", count));
    m_functions = count;
}

void ArchOptimizer::excludeTooth(int tooth)
{
    // Entries stay unique because the number of fitted teeth is computed as 28 minus the size of
    // this list.
    if (std::find(_excludedTeeth.begin(), _excludedTeeth.end(), tooth) == _excludedTeeth.end())
        _excludedTeeth.push_back(tooth);
}

bool ArchOptimizer::hasDiagnostics()
{
    // The list may hold null entries for arches without a restoration cast, so its size alone says
    // nothing.
    return std::any_of(_restorationCasts.begin(), _restorationCasts.end(),
                       [](brandel::Component* cast) { return cast != nullptr; });
}

bool ArchOptimizer::implantAt(int tooth)
{
    return _implantTips.count(tooth) > 0;
}

bool ArchOptimizer::implantInArch(bool upper)
{
    for (const auto& item : _implantTips)
        if (upper ? item.first < 17 : item.first > 16)
            return true;
    return false;
}

bool ArchOptimizer::isBiteScanAgainstImplants(int tooth)
{
    RemoteScanType* scanType = _caseComp ? _caseComp->getRemoteScanType() : nullptr;
    // Asks about the arch opposite the tooth: for tooth 20 it looks for an implant in the upper
    // arch. Such an arch is excluded from the fit when the scan type reports a bite scan.
    return scanType && scanType->hasBiteScan() && implantInArch(tooth > 16);
}

namespace
{

// The largest finite value of a float. It stands for no result yet, and negated for a crown that
// no cast vertex has reached.
constexpr double kLargestFloat = 3.4028234663852886e38;

std::string matrixText(const XForm& m)
{
    std::ostringstream out;
    for (unsigned r = 0; r < 4; ++r)
    {
        for (unsigned c = 0; c < 4; ++c)
            out << (c ? " " : "") << m(r, c);
        out << "\n";
    }
    return out.str();
}

bool isExactIdentity(const XForm& m)
{
    // Compares without tolerance on purpose. occlusalPlaneTransform returns an untouched identity
    // when it fails, and a computed step that is merely small must not be mistaken for that.
    for (unsigned r = 0; r < 4; ++r)
        for (unsigned c = 0; c < 4; ++c)
            if (m(r, c) != (r == c ? 1.0 : 0.0))
                return false;
    return true;
}

Point3 controlPoint(LSMCrown& model, int index)
{
    Point3 p;
    model.getControlPointPosition(p, index, false);
    return p;
}

} // namespace

// Replaces the placement outright, since the transform found maps the arch's own frame to the
// cast. Table and arches are updated together so that neither lags behind the other.
void ArchOptimizer::alignByImplants()
{
    emit(m_report, *m_logger, Level::Info, "Performing alignment using implant locations...");
    XForm transform;
    computeArchToCastTransformByImplants(transform, true);
    _archComp->setArchTransforms(transform, transform);
    static_cast<ArchOptParameters*>(m_parameters)->setPlacement(transform);
}

void ArchOptimizer::alignToOcclusalPlane()
{
    emit(m_report, *m_logger, Level::Info, "Performing alignment using occlusal plane...");
    XForm step;
    occlusalPlaneTransform(step);
    // The cast profile is the fallback for when no plane was found. Besides a transform it fills
    // _castProfile, which selectTeeth reads afterwards.
    if (isExactIdentity(step))
    {
        emit(m_report, *m_logger, Level::Info, "Performing alignment using cast profile...");
        castProfileTransform(step);
    }
    // The step was computed from points already placed in the world, so it is applied after the
    // present placement and not in place of it.
    const XForm placement(step * _archComp->getUpperArchTransform());
    _archComp->setArchTransforms(placement, placement);
    static_cast<ArchOptParameters*>(m_parameters)->setPlacement(placement);
}

// Finds the arch placement from the implants. Several implants are fitted directly. A single one
// leaves the turn about its axis open, so the turn is searched for by trying a made-up second
// implant all around it and keeping the angle that brings the arch closest to the casts.
XForm& ArchOptimizer::computeArchToCastTransformByImplants(XForm& out, bool singleImplantAllowed)
{
    const auto start = std::chrono::steady_clock::now();
    const auto info = [&](const std::string& line) { emit(m_report, *m_logger, Level::Info, line); };
    const auto warn = [&](const std::string& line) { emit(m_report, *m_logger, Level::Warn, line); };
    out = XForm();
    double best = kLargestFloat;
    double alternative = kLargestFloat;

    bool singleMode = false;
    // Recognises a pair facing each other across the bite. The mirror position of tooth t is 33 -
    // t, and one position either way is accepted, so an implant at 5 pairs with 27 to 29. Such a
    // pair leaves the turn nearly as open as one implant does.
    if (_implants.size() == 2 && (_implants[0].tooth < 17) != (_implants[1].tooth < 17) &&
        _implants[1].tooth >= 32 - _implants[0].tooth && _implants[1].tooth <= 34 - _implants[0].tooth)
    {
        info("Opposing implant too close....use single implant find FAM");
        singleMode = true;
    }
    else if (_implants.size() != 1 || !singleImplantAllowed)
    {
        // Also taken for a lone implant when the caller does not allow the single mode.
        best = fitImplantPoints(out, _implants);
    }
    else
    {
        singleMode = true;
    }

    // In single mode without the search option, the result stays the identity and the cost stays
    // at its start value.
    if (singleMode && _singleImplantSearch)
    {
        const std::vector<ImplantInfo> first = {_implants.front()};
        const Vector3 axis = Vector3(first[0].axisPoint - first[0].position).getNormalized();
        Plane4 plane;
        const bool withPlane = estimateOcclusalPlane(plane);
        const Vector3 planeNormal = plane.getNormal();
        if (withPlane)
            info("Using occlusal plane for rotation estimation...");
        info("Looking for the best fit rotation among 360 degrees");
        std::map<int, std::pair<double, XForm>> search;
        int bestAngle = 0;
        // Tries 120 angles. Each is scored by distance to the casts, because the implant points
        // themselves fit almost equally well at any angle.
        for (int angle = 0; angle < 360; angle += 3)
        {
            XForm form;
            double cost = fitImplantPoints(form, addRotatedNeighbor(first, angle, axis));
            const char* source = "imp";
            if (withPlane)
            {
                // A second candidate assumes that the implant stands at right angles to the bite:
                // the neighbour turns about the plane's normal, and the implant's axis is replaced
                // by that normal. The cheaper of the two candidates represents the angle.
                std::vector<ImplantInfo> turned = addRotatedNeighbor(first, angle, planeNormal);
                turned[0].axisPoint = Point3(turned[0].position + planeNormal);
                XForm planeForm;
                const double planeCost = fitImplantPoints(planeForm, turned);
                if (cost > planeCost)
                {
                    cost = planeCost;
                    form = planeForm;
                    source = "occ";
                }
            }
            // Every angle is kept, not only the best, so that the opposite one can be looked up
            // afterwards.
            search[angle] = {cost, form};
            if (cost < best)
            {
                emit(m_report, *m_logger, Level::Debug,
                     text("min distance: ", cost) + text(" at rotation: ", angle) + " from: " + source);
                best = cost;
                out = form;
                bestAngle = angle;
            }
        }
        // The angle half a turn away, kept within the searched range: 210 leads to 30, and 30
        // leads to 210, since -150 was never stored. As 180 is a multiple of the step, the
        // opposite angle is among those tried.
        const int alternativeAngle = search.count(bestAngle - 180) ? bestAngle - 180 : bestAngle + 180;
        alternative = search.count(alternativeAngle) ? search[alternativeAngle].first : kLargestFloat;
        info(text("min dist after 360 degree search: ", best) + text(" at rotation: ", bestAngle));
        info(text("alternative min dist after 360 degree search: ", alternative) +
             text(" at rotation: ", alternativeAngle));
        // Only a search has an alternative to offer.
        _hasAlternativeRotation = std::fabs(alternative - best) < 100.0;
        // Costs that lie close together mean that the search could not tell front from back with
        // certainty. For example 140 and 205 differ by 65, under the limit of 100, and the flag is
        // set for another attempt.
        if (_hasAlternativeRotation)
            warn("has valid alternative rotation to try another fitting.");
        // On such an attempt the opposite angle wins although its cost is higher.
        if (_useAlternativeRotation && search.count(alternativeAngle))
        {
            warn("using alternative rotation (180-off)...");
            best = alternative;
            out = search[alternativeAngle].second;
        }
    }

    info(text("min_dist: ", best) + "\n" + matrixText(out));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    info(text("Time for computeArchToCastTransformByImplants: ", seconds) + " sec.");
    return out;
}

// Fits the arch so that the crowns sit on their implants and returns how well the result matches
// the casts, not the remaining error of the point pairs. Targets and sources are filled in step,
// three per implant, and an implant without crown or model adds to neither list.
double ArchOptimizer::fitImplantPoints(XForm& out, const std::vector<ImplantInfo>& implants)
{
    std::vector<Point3> targets, sources;
    for (const ImplantInfo& implant : implants)
    {
        const int t = implant.tooth;
        const Point3 p = implant.position * 25.4;
        const Point3 q = implant.axisPoint * 25.4;
        const Vector3 a = Vector3(q - p).getNormalized();
        emit(m_report, *m_logger, Level::Debug, text("imp_pos: ", p));
        emit(m_report, *m_logger, Level::Debug, text("imp_off_pos: ", q));
        brandel::ACMComponent* component = _archComp ? _archComp->getCrownComponent(t) : nullptr;
        if (!component)
        {
            emit(m_report, *m_logger, Level::Warn,
                 text("ACM Component does not exist in arch for tooth: ", t));
            continue;
        }
        XForm archTransform;
        brandel::ArchComponent* arch = archHalf(_archComp, t < 17 ? 0 : 1, archTransform);
        LSMCrown* model = arch && arch->getArchModel() ? arch->getArchModel()->findCrown(t) : nullptr;
        if (!model)
        {
            emit(m_report, *m_logger, Level::Warn, text("ACM does not exist in arch for tooth: ", t));
            continue;
        }
        // Three points along one line fix position and direction but not the turn about that line,
        // which is why a single implant needs the search in the caller.
        targets.push_back(p);
        targets.push_back(Point3(p + a * 2.5));
        targets.push_back(Point3(p + a * 5.0));
        Triplet sum;
        for (const int index : {16, 18, 13, 14})
            sum += controlPoint(*model, index);
        // The crown's reference point is the mean of four control points moved by 2 in y.
        const Point3 g(sum / 4.0 + Triplet(0.0, 2.0, 0.0));
        const XForm placement = component->getTransform();
        // The order pairs the +2.5 point with the implant's position and the -2.5 point with the
        // far end, so the crown's negative y direction, the occlusal one, follows the axis. Only
        // the component's transform is used, leaving out the arch's, and hence the result is a
        // complete placement and not a correction.
        for (const double dy : {2.5, 0.0, -2.5})
        {
            const Point3 source = placement.transformPoint(Point3(g + Triplet(0.0, dy, 0.0)));
            emit(m_report, *m_logger, Level::Debug, text("acm pos: ", source));
            sources.push_back(source);
        }
    }
    computeRigidTransform(targets, sources, out);
    return castDistance(out);
}

double ArchOptimizer::castDistance(const XForm& transform)
{
    // Seeding here makes each candidate placement use the same vertices, without which costs could
    // not be compared between angles. It also resets the generator for everyone else, and the
    // other users seed it themselves.
    _random.seed(1);
    double sum = 0.0;
    for (int a = 0; a < 2; ++a)
    {
        XForm archTransform;
        brandel::ArchComponent* arch = archHalf(_archComp, a, archTransform);
        if (!arch || !arch->getArchModel() || static_cast<std::size_t>(a) >= _octrees.size())
            continue;
        arch->getArchModel()->update();
        // Passes the candidate transform in place of the arch's own, so a placement is tried
        // without moving anything.
        for (const ArchCrown& crown : archCrowns(arch, transform))
        {
            const vtkIdType count = crown.surface ? crown.surface->GetNumberOfPoints() : 0;
            if (count <= 0)
                continue;
            for (int k = 0; k < 10; ++k)
            {
                const auto id = static_cast<std::uint32_t>(_random.next() % static_cast<unsigned>(count));
                Point3 closest;
                int index = -1;
                const double d = _octrees[a].getClosestPoint(crown.vertex(id), closest, index);
                // The logarithm dampens far points: a distance of 1 adds 0.69 and one of 100 only
                // 4.6, so a region absent from the cast does not decide the search. The sum is not
                // averaged and is comparable only over the same crowns.
                sum += std::log(d + 1.0);
            }
        }
    }
    return sum;
}

// Returns the implants plus a made-up neighbour beside the first one, turned by angle degrees
// about axis. Position and axis point get the same offset, so the neighbour is parallel to the
// first implant.
std::vector<ImplantInfo> ArchOptimizer::addRotatedNeighbor(const std::vector<ImplantInfo>& implants,
                                                           double angle, const Vector3& axis)
{
    std::vector<ImplantInfo> out = implants;
    if (implants.empty())
        return out;
    const Vector3 n = axis.getNormalized();
    // Any helper direction not parallel to n would do for the cross product. It is normally x, and
    // y when n points nearly along x.
    const Vector3 u = n.dot(Vector3(1, 0, 0)) > 0.95 ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
    Triplet d = n.cross(u);
    Quaternion turn;
    turn.setAxisAngle(angle, n);
    turn.rotate(d);
    const ImplantInfo& first = implants.front();
    ImplantInfo neighbour = first;
    const int t = first.tooth;
    // The lower neighbour is used, except at 1, 2, 17 and 18, where the next higher one is taken.
    // So 14 gives 13 and 18 gives 19; the neighbour stays in the same arch and does not fall on 1,
    // 16, 17 or 32.
    neighbour.tooth = (t == 1 || t == 2 || t == 17 || t == 18) ? t + 1 : t - 1;
    // The offset is in the unscaled units of the implant data and becomes 5 mm for a unit
    // direction once fitImplantPoints multiplies by 25.4.
    neighbour.position = Point3(first.position + d * 0.1968503937007874);
    neighbour.axisPoint = Point3(first.axisPoint + d * 0.1968503937007874);
    neighbour.transform = XForm();
    out.push_back(neighbour);
    return out;
}

// Returns the identity whenever a cast or the plane is missing, which alignToOcclusalPlane reads
// as a failure.
XForm& ArchOptimizer::occlusalPlaneTransform(XForm& out)
{
    out = XForm();
    if (_casts.size() < 2 || !_casts[0] || !_casts[1])
    {
        emit(m_report, *m_logger, Level::Warn, "One of the cast component is missing.");
        return out;
    }
    Plane4 plane;
    if (!estimateOcclusalPlane(plane))
    {
        emit(m_report, *m_logger, Level::Warn, "Failed to detect occlusal plane.");
        return out;
    }
    XForm lowerTransform;
    brandel::ArchComponent* lower = archHalf(_archComp, 1, lowerTransform);
    std::vector<Point3> sources, targets;
    for (const ArchCrown& crown : archCrowns(lower, lowerTransform))
    {
        // Control point 0 of each lower crown is matched with its foot on the plane, so the step
        // tilts and lifts the arch until those points lie on the plane as well as they can.
        const Point3 s = crown.frame.transformPoint(controlPoint(*crown.model, 0));
        sources.push_back(s);
        targets.push_back(plane.project(s));
    }
    computeRigidTransform(targets, sources, out);
    return out;
}

// Measures how far the cast rises above each crown's cusp and aligns the arch with the cusps that
// stand out. The first pass handles each arch and collects cusp pairs; the second adds implant
// anchors once pairs from both arches are known. The heights remain in _castProfile for
// selectTeeth.
XForm& ArchOptimizer::castProfileTransform(XForm& out)
{
    const auto info = [&](const std::string& line) { emit(m_report, *m_logger, Level::Info, line); };
    std::vector<Point3> sources, targets;
    std::map<int, XForm> placed, inverse;
    std::map<int, Point3> modelPoint, castPoint;
    std::vector<std::vector<ArchCrown>> crownsOf(2);
    RemoteScanType* scanType = _caseComp ? _caseComp->getRemoteScanType() : nullptr;
    const bool biteScan = scanType && scanType->hasBiteScan();
    for (int a = 0; a < 2; ++a)
    {
        XForm archTransform;
        brandel::ArchComponent* arch = archHalf(_archComp, a, archTransform);
        const std::vector<ArchCrown> crowns = archCrowns(arch, archTransform);
        const bool castMissing = static_cast<std::size_t>(a) >= _casts.size() || !_casts[a] ||
                                 static_cast<std::size_t>(a) >= _castObjects.size();
        // An arch seen only as a bite scan facing implants is left out, as is one without a cast.
        // Its crowns are not stored in crownsOf, so the second pass leaves them out too, and its
        // profile entries keep their earlier values.
        if (!crowns.empty() && ((biteScan && implantInArch(a == 1)) || castMissing))
        {
            emit(m_report, *m_logger, Level::Warn,
                 "Skipping alignment testing due to bite scan or missing cast...");
            continue;
        }
        crownsOf[a] = crowns;
        for (const ArchCrown& crown : crowns)
        {
            placed[crown.tooth] = crown.frame;
            // The operator ! gives the inverse, which takes world points into the crown's frame.
            inverse[crown.tooth] = XForm(!crown.frame);
            _castProfile[crown.tooth] = -kLargestFloat;
        }
        for (const Point3& v : _castObjects[a].points)
            for (const ArchCrown& crown : crowns)
            {
                const Point3 local = inverse[crown.tooth].transformPoint(v);
                // Keeps a narrow strip through the middle of the crown: less than 1 from the
                // centre in x and less than 10 in z.
                if (!(local.x > -1.0 && local.x < 1.0 && local.z > -10.0 && local.z < 10.0))
                    continue;
                const Point3 m = controlPoint(*crown.model, 0);
                // Occlusal is the negative y direction, so a larger value means that the cast
                // reaches further than the crown's cusp. A cusp at y = 2 and a cast vertex at y =
                // -5 give 7. The highest vertex for each crown is remembered with its world
                // position.
                const double h = m.y - local.y;
                if (h > _castProfile[crown.tooth])
                {
                    _castProfile[crown.tooth] = h;
                    modelPoint[crown.tooth] = m;
                    castPoint[crown.tooth] = v;
                }
                // A vertex belongs to the first crown whose strip contains it, even if it did not
                // raise the maximum, so crown order decides where strips overlap.
                break;
            }
        const std::string path = DataPaths::logs() + "/cast-prof-" + std::to_string(a) + ".txt";
        std::ofstream file(path);
        // The profile file is a log only, so failing to open it gives a warning and the alignment
        // goes on.
        if (!file)
            emit(m_report, *m_logger, Level::Warn, "Cannot write the cast profile file " + path);
        for (const ArchCrown& crown : crowns)
            file << _castProfile[crown.tooth] << "\n";
        for (const ArchCrown& crown : crowns)
        {
            const int t = crown.tooth;
            // Only clear differences become pairs: a profile of 7 on a tooth without implant ties
            // the crown's cusp to the cast vertex, while one of 5 is ignored.
            if (_castProfile[t] > 6.0 && !implantAt(t))
            {
                info(text("Cast cusp is higher than arch cusp by ", _castProfile[t]) +
                     text(" mm for tooth ", t));
                sources.push_back(placed[t].transformPoint(modelPoint[t]));
                targets.push_back(castPoint[t]);
            }
        }
    }
    for (int a = 0; a < 2; ++a)
        for (const ArchCrown& crown : crownsOf[a])
        {
            const int t = crown.tooth;
            // A crown no cast vertex reached has no tissue level to measure from.
            if (!implantAt(t) || sources.size() < 2 || !modelPoint.count(t) || !_implantTips.count(t))
                continue;
            const Point3 origin = placed[t].transformPoint(Point3(0, 0, 0));
            const Point3 tip = _implantTips[t];
            const bool restored =
                static_cast<std::size_t>(a) < _restorationCasts.size() && _restorationCasts[a];
            // Where a crown is restored or the cast stands high, the crown's origin is anchored on
            // the implant's tip itself.
            if (restored || _castProfile[t] > 5.0)
            {
                info(text("Adding anchor point on implant position for tooth ", t));
                sources.push_back(origin);
                targets.push_back(tip);
            }
            else
            {
                // Here the cast shows tissue and no tooth. The model point cancels out, leaving
                // the distance in y from the tip to the cast's surface: a tip at 3, a model point
                // at -4 and a profile of 2 put the surface at -6, and e is 3 + 4 + 2 = 9. The
                // anchor moves that far along the axis.
                const double e = inverse[t].transformPoint(tip).y - modelPoint[t].y + _castProfile[t];
                info(text("Distance from implant to tissue level: ", e) + text(" for tooth ", t));
                sources.push_back(origin);
                targets.push_back(Point3(tip + _implantAxes[t] * e));
            }
        }
    // The end positions copy their inner neighbours, so the comparison in selectTeeth finds no
    // difference there and teeth 2, 15, 18 and 31 are judged by their other side alone.
    _castProfile[1] = _castProfile[2];
    _castProfile[16] = _castProfile[15];
    _castProfile[17] = _castProfile[18];
    _castProfile[32] = _castProfile[31];
    out = XForm();
    // A rigid transform needs at least three pairs. With fewer the identity is returned, and the
    // placement found from the implants stands.
    if (sources.size() < 3)
    {
        info(text("Skipping second alignment due to the lack of adjustment points: ", sources.size()));
        return out;
    }
    info("Computing rigid transform based on cast profiles...");
    computeRigidTransform(targets, sources, out);
    return out;
}

// Estimates the bite plane from both cast meshes around the first implant. On failure it returns
// false and leaves out unchanged, so callers must check the result before using the plane.
bool ArchOptimizer::estimateOcclusalPlane(Plane4& out)
{
    if (_implants.empty() || _castObjects.size() < 2)
        return false;
    const ImplantInfo& first = _implants.front();
    ToothSite site;
    site.toothNumber = first.tooth;
    // Position and axis point are handed over as stored, without the factor of 25.4 applied
    // elsewhere.
    site.sitePoint = first.position;
    site.directionPoint = first.axisPoint;
    site.siteRadius = first.interfaceDiameter / 2.0;
    // Stands in when there is no case or no scan type, as the call takes a reference and cannot be
    // given null.
    const RemoteScanType noScan(0);
    const RemoteScanType* scanType = _caseComp ? _caseComp->getRemoteScanType() : nullptr;
    const CoordinateFrame frame =
        getOcclusalPlane(_castObjects[0], _castObjects[1], site, scanType ? *scanType : noScan);
    if (!frame.isValid())
        return false;
    out = Plane4(frame.zAxis, frame.origin);
    return true;
}

} // namespace KTV
