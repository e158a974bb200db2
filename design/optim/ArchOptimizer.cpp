#include "design/optim/ArchOptimizer.h"

#include "components/outputs/QuorvaneCaseComp.h"
#include "data/material/RemoteScanType.h"
#include "design/optim/ArchOptParameters.h"
#include "design/optim/OptimizerReport.h"
#include "design/optim/SpacedPoints.h"
#include "editor/CommandManager.h"
#include "editor/NotifyEventCommand.h"
#include "editor/model/Component.h"
#include "geometry/transforms/XForm.h"
#include "geometry/vocabulary/Plane4.h"
#include "geometry/vocabulary/PointVector.h"
#include "geometry/vtk/VtkConversions.h"
#include "services/ConsoleLine.h"
#include "services/DataPaths.h"
#include "services/Logger.h"
#include "services/Pending.h"

#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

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

double ArchOptimizer::evaluate(int)
{
    return KTV_PENDING();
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
    KTV_PENDING();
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

void ArchOptimizer::prepare(bool, bool)
{
    KTV_PENDING();
}

void ArchOptimizer::selectTeeth()
{
    KTV_PENDING();
}

void ArchOptimizer::sampleSurfaces(bool)
{
    KTV_PENDING();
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
