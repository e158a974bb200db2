#include "design/optim/ArchOptimizer.h"

#include "components/outputs/QuorvaneCaseComp.h"
#include "data/material/RemoteScanType.h"
#include "data/records/ArchParameters.h"
#include "design/arch/Arch.h"
#include "design/lsmcrown/LSMCrown.h"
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
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Line.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/Pending.h"
#include "services/ThreadPool.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
    if (it == regions.end())
        throw std::out_of_range("invalid map<K, T> key");
    return it->second;
}

// Samples of a region: the vertex count times the sampling rate, rounded.
int sampleCount(std::size_t vertices, double rate)
{
    return static_cast<int>(std::floor(static_cast<double>(vertices) * rate + 0.5));
}

// One crown of an arch as the sampling sees it: its component, model, surface and frame.
struct ArchCrown
{
    int tooth = 0;
    LSMCrown* model = nullptr;
    vtkSmartPointer<vtkPolyData> surface;
    XForm frame;

    Point3 vertex(std::uint32_t id) const
    {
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
    m_report = report;
    m_tolerance = 1e-4;
    m_adjustAfterRun = false;
    m_logger = std::make_shared<Logger>("morvane.lib.crownoptimizer.ArchOptimizer");
    for (const std::vector<ImplantGroup>* groups : {&_implantLoader.upperGroups, &_implantLoader.lowerGroups})
        for (const ImplantGroup& group : *groups)
            for (const ImplantInfo& implant : group)
            {
                const Point3 position = implant.position * 25.4;
                const Point3 offset = implant.axisPoint * 25.4;
                const Vector3 axis = Vector3(position, offset).getNormalized();
                const Point3 tip = position + 2.5 * axis;
                emit(m_report, *m_logger, Level::Info, text("Tooth with implant: ", implant.tooth));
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
    selectTeeth();
    if (_debug)
        writeDebugPoints();
    const int fitted = _edentulous ? static_cast<int>(_implants.size())
                                   : kCountedTeeth - static_cast<int>(_excludedTeeth.size());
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

void ArchOptimizer::computePenalties()
{
    _penalties.clear();
    sampleSurfaces(false);

    // Fork-join over twice as many buckets as processors, samples in order (upper arch first).
    std::size_t total = 0;
    for (const std::vector<ArchSample>& arch : _samples)
        total += arch.size();
    const std::size_t bucketCount = 2 * std::max(1u, std::thread::hardware_concurrency());
    const std::size_t perBucket = std::max<std::size_t>(1, (total + bucketCount - 1) / bucketCount);
    std::vector<std::vector<ArchSample>> buckets(bucketCount);
    std::size_t k = 0;
    for (const std::vector<ArchSample>& arch : _samples)
        for (const ArchSample& sample : arch)
            buckets[k++ / perBucket].push_back(sample);
    ThreadPool pool;
    for (std::vector<ArchSample>& bucket : buckets)
        if (!bucket.empty())
            pool.add(std::make_shared<ComputeDistanceThread>(&bucket, _fullDistanceMode));
    pool.run();

    _costOcclusalOverlap = 0.0;
    _costNeighborOverlap = 0.0;
    for (const std::vector<ArchSample>& bucket : buckets)
        for (const ArchSample& sample : bucket)
        {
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
        const auto term = [slope](double x)
        { return x < 3.0 ? slope * x : 10.0 * slope * (x - 3.0) + 3.0 * slope; };
        for (int a = 0; a < 2; ++a)
        {
            XForm archTransform;
            brandel::ArchComponent* arch = archHalf(_archComp, a, archTransform);
            if (!arch || !arch->getArchModel())
                continue;
            for (brandel::ACMComponent* component : arch->getCrownComponents())
            {
                const int t = component->getToothNumber();
                auto tip = _implantTips.find(t);
                LSMCrown* model = tip == _implantTips.end() ? nullptr : arch->getArchModel()->findCrown(t);
                if (!model)
                    continue;
                const Point3 q = archTransform.transformPoint(Point3(model->getXForm().getTranslation()));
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
        for (std::size_t c = 0; c < coefficients.size(); ++c)
            _penalties.push_back(20.0 * std::fabs(coefficients[c]) / (3.0 * std::sqrt(eigenvalues.at(c))));
    }

    _costOcclusalContact = 0.0;
    if (_useOcclusalContact)
        for (const Point3& contact : _contactPoints)
        {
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
                const double threshold = nearest->tooth == 18 || nearest->tooth == 31 ? 10.0 : 4.0;
                if (best > threshold)
                {
                    p = 10.0 * (best - threshold);
                    _costOcclusalContact += p * p;
                }
            }
            _penalties.push_back(p);
        }

    if (static_cast<int>(_penalties.size()) != m_functions)
    {
        emit(m_report, *m_logger, Level::Error, "Size of penalty vector mismatches!");
        throw std::runtime_error("Size of penalty vector mismatches!");
    }
}

void ArchOptimizer::requestViewUpdate()
{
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
    _octrees.assign(_casts.size(), Octree());
    for (std::size_t i = 0; i < _casts.size(); ++i)
        if (!_castObjects[i].faces.empty())
            _octrees[i].setMesh(_castObjects[i]);
}

void ArchOptimizer::prepare(bool realign, bool refreshArch)
{
    if (_prepared && !realign)
        return;
    if (!_archComp)
        throw std::logic_error("ArchOptimizer::prepare: no arch to fit");
    auto* table = static_cast<ArchOptParameters*>(m_parameters);
    table->reset(_archComp->getUpperArchTransform(), realign);
    applyParameters();
    if (refreshArch)
        _archComp->updateArches();
    buildCastObjects();
    if (realign)
        alignByImplants();
    findOcclusalContactPoints();
    requestViewUpdate();
    if (realign)
        alignToOcclusalPlane();
    selectTeeth();
    if (!_edentulous)
    {
        const int implants = static_cast<int>(_implants.size());
        const int teeth = kCountedTeeth - static_cast<int>(_excludedTeeth.size());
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
    table->reset(_archComp->getUpperArchTransform(), realign);
    countPenaltyFunctions();
    _prepared = true;
}

void ArchOptimizer::selectTeeth()
{
    _excludedTeeth.clear();
    _random.seed(1);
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
            if (_castProfile[t - 1] - _castProfile[t] > 5.0 || _castProfile[t + 1] - _castProfile[t] > 5.0)
            {
                excludeTooth(t);
                warn(text("Excluding tooth based on cusp difference ", t));
                continue;
            }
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
                    distanceSum += own ? own->getClosestPoint(position, closest, index) : Octree::emptyBound;
                    ++samples;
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
            if (average > 10.0)
            {
                excludeTooth(t);
                warn(text("Excluding tooth: ", t) + text(", average distance to cast = ", average));
            }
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
    for (int t = 1; t <= 32; ++t)
        if (t != 1 && t != 16 && t != 17 && t != 32 &&
            std::find(_excludedTeeth.begin(), _excludedTeeth.end(), t) == _excludedTeeth.end())
            out << t << " ";
    info(out.str());
}

void ArchOptimizer::sampleSurfaces(bool resample)
{
    if (resample)
    {
        emit(m_report, *m_logger, Level::Info, text("sampling rate: ", _samplingRate));
        _samples.assign(2, std::vector<ArchSample>());
    }
    if (_edentulous)
        return;
    _lowerOcclusalSamples.clear();
    _random.seed(_seed);
    for (int a = 0; a < 2; ++a)
    {
        std::vector<ArchSample>& samples = _samples[static_cast<std::size_t>(a)];
        if (resample)
            samples.clear();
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
                        sample.opposingDistance = found && behind && distance > 0.1 ? distance : -1.0;
                        samples.push_back(sample);
                    }
                    else if (j < samples.size() && samples[j].opposingDistance != 0.0)
                    {
                        samples[j].position = sample.position;
                        samples[j].direction = sample.direction;
                        ++j;
                    }
                }
            }
        }
    }
}

double ArchOptimizer::sampleWeight(int tooth)
{
    int nearest = 100;
    for (const auto& item : _implantTips)
    {
        const int implant = item.first;
        const bool sameArch = (tooth <= 16) == (implant <= 16);
        const int position = sameArch ? tooth : 33 - tooth;
        nearest = std::min(nearest, std::abs(position - implant));
    }
    double weight = 1.0 - nearest * (1.0 - _farWeight) / 15.0;
    if (!_implantSitesOnly && hasDiagnostics() && implantAt(tooth))
        weight *= _implantWeightFactor;
    return weight;
}

void ArchOptimizer::findOcclusalContactPoints()
{
    if (_implants.empty() || _castObjects.size() < 2 || _octrees.empty())
        return;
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
        if (upper.intersectRay(vertex, normals[v], hit, distance, triangle, true, behind, false,
                               Octree::emptyBound) &&
            std::fabs(distance) < 0.01)
        {
            ++overlaps;
            continue;
        }
        if (axis.dot(vertex - tip) < 0.0)
            continue;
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
        _useOcclusalContact = false;
        _noOpposingSamples = true;
    }
}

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
    if (std::find(_excludedTeeth.begin(), _excludedTeeth.end(), tooth) == _excludedTeeth.end())
        _excludedTeeth.push_back(tooth);
}

bool ArchOptimizer::hasDiagnostics()
{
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
    return scanType && scanType->hasBiteScan() && implantInArch(tooth > 16);
}

void ArchOptimizer::alignByImplants()
{
    KTV_PENDING();
}

void ArchOptimizer::alignToOcclusalPlane()
{
    KTV_PENDING();
}

XForm& ArchOptimizer::computeArchToCastTransformByImplants(XForm&, bool)
{
    return KTV_PENDING().ref<XForm>();
}

double ArchOptimizer::fitImplantPoints(XForm&, const std::vector<ImplantInfo>&)
{
    return KTV_PENDING();
}

double ArchOptimizer::castDistance(const XForm&)
{
    return KTV_PENDING();
}

std::vector<ImplantInfo> ArchOptimizer::addRotatedNeighbor(const std::vector<ImplantInfo>&, double,
                                                           const Vector3&)
{
    return KTV_PENDING();
}

XForm& ArchOptimizer::occlusalPlaneTransform(XForm&)
{
    return KTV_PENDING().ref<XForm>();
}

XForm& ArchOptimizer::castProfileTransform(XForm&)
{
    return KTV_PENDING().ref<XForm>();
}

bool ArchOptimizer::estimateOcclusalPlane(Plane4&)
{
    return KTV_PENDING();
}

} // namespace KTV
