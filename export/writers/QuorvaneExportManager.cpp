/*
 * Exports tooth parts: views handed in are grouped by component name and tooth, and for each
 * requested item the component's class and the tooth's material choose the writer that runs.
 * Writers leave their outcome as a result code per tooth in the shared ExportData record; 0 counts
 * as success, and the run turns the codes into summary and detail texts. The view list has to be
 * set before items are exported, since an item without an entry is skipped. The manager owns the
 * views in that list and deletes them when it is replaced or destroyed. The same list answers the
 * queries for case number, teeth, resolution and validity.
 */
#include "export/writers/QuorvaneExportManager.h"

#include "components/abutments/AbutmentComp.h"
#include "components/abutments/ConusAbutmentComp.h"
#include "components/abutments/TitaniumAbutmentComp.h"
#include "components/abutments/ZirconiaAbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/crowns/TempCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/material/DetermineMaterial.h"
#include "data/production/ExportData.h"
#include "data/production/ExportValueDAOFactory.h"
#include "data/production/InspectionReportDAOFactory.h"
#include "design/constraints/CSolver.h"
#include "export/abutment/TiExport.h"
#include "export/abutment/ZrExport.h"
#include "export/abutment/asati/AsaTiAbutmentExport.h"
#include "export/abutment/conus/ConusExport.h"
#include "export/abutment/ekv/EkvExport.h"
#include "export/crown/asa/AsaCrownExport.h"
#include "export/crown/cr/CRCrownExport.h"
#include "export/crown/dovren/DovrenCrownExport.h"
#include "export/crown/pcb/PcbCrownExport.h"
#include "export/crown/sr/SRCrownExport.h"
#include "export/crown/temp/TempCrownExport.h"
#include "export/views/ExportView.h"
#include "net/automation/ExportRevisions.h"
#include "net/commands/DesignPackage.h"
#include "services/DataPaths.h"

#include <boost/any.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace brandel
{

namespace
{

// The writer lives only for this call and returns nothing; callers read the tooth's result code
// from data afterwards. ownViews has to be set before exportViews starts.
template <class Writer, class Comp>
void runWriter(Comp* component, KTV::ExportData& data, std::vector<KTV::ExportView*>& views, bool ownViews)
{
    Writer writer(component, &data);
    writer.ownViews = ownViews;
    writer.exportViews(views);
}

// A healing-abutment order without an abutment is written without its export-value record (the
// healing abutment's writer records it afterwards).
template <class Writer, class Comp>
void runAbutmentWriter(Comp* component, KTV::ExportData& data, std::vector<KTV::ExportView*>& views,
                       bool ownViews)
{
    KTV::DetermineMaterial material(component->getCaseIdNumber(), component->getToothNumber());
    // True only when the flag was set on entry, so a caller who had recording switched off does
    // not find it switched on afterwards.
    const bool withoutRecord = !material.isAbutment() && material.isHealingAbutment() &&
                               data.getFlag(KTV::ExportData::kRecordValues);
    if (withoutRecord)
        data.setFlag(KTV::ExportData::kRecordValues, false);
    try
    {
        runWriter<Writer>(component, data, views, ownViews);
    }
    catch (...)
    {
        // The record in data is shared by the whole run, so the flag is put back on the exception
        // path too; otherwise later items would be exported with recording off.
        if (withoutRecord)
            data.setFlag(KTV::ExportData::kRecordValues, true);
        throw;
    }
    if (withoutRecord)
        data.setFlag(KTV::ExportData::kRecordValues, true);
}

KTV::ToothUnitComp* unitOf(Component* component)
{
    // A null component, or a parent that is not a tooth unit, gives null, so callers need only one
    // check.
    return component ? dynamic_cast<KTV::ToothUnitComp*>(component->getParent()) : nullptr;
}

KTV::TempCrownComp* unitTempCrown(Component* component)
{
    KTV::ToothUnitComp* unit = unitOf(component);
    return unit ? unit->getTempCrown() : nullptr;
}

// The newest export record of the tooth names the inspection report's export; no store, no link.
void linkInspectionReport(int caseNumber, int tooth)
{
    std::unique_ptr<KTV::ExportValueDAO> store(KTV::ExportValueDAOFactory::getDAO(""));
    if (!store)
        return;
    // An empty answer is a normal case and leaves the report untouched. The link relies on read()
    // returning the newest record last.
    const KTV::ExportValueList records = store->read(caseNumber, tooth, -1);
    if (records.empty())
        return;
    std::unique_ptr<KTV::InspectionReportDAO> reports(KTV::InspectionReportDAOFactory::getDAO(""));
    if (reports)
        reports->writeExportID(records.back(), -1);
}

// A private folder (0700) under the system's temporary folder; empty when it cannot be made.
std::string makeTolvekFolder()
{
    std::string pattern = KTV::DataPaths::join(KTV::DataPaths::temp(), "tolvek-XXXXXX");
    // mkdtemp replaces the six X characters inside pattern itself, so after success pattern holds
    // the real folder name.
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace

QuorvaneExportManager::QuorvaneExportManager(const std::string& name, CaseEditor* caseEditor)
    : ExportManager(name), m_caseEditor(caseEditor)
{
}

QuorvaneExportManager::~QuorvaneExportManager()
{
    clearExportList();
}

QuorvaneExportManager::Result
QuorvaneExportManager::exportItems(std::vector<std::pair<std::string, int>>& items, boost::any data)
{
    // The pointer form of any_cast gives null on a wrong type and otherwise points into the local
    // any. That record ends with this call, which is why the results are copied to
    // m_lastExportResults below.
    auto* record = boost::any_cast<KTV::ExportData>(&data);
    if (!record)
        throw boost::bad_any_cast();
    // Cleared first, so that after an exception from runExport the results of an earlier run are
    // not still there.
    m_lastExportResults.clear();
    const Result result = runExport(items, *record);
    m_lastExportResults = record->getExportResults();
    return result;
}

void QuorvaneExportManager::setExports(const std::vector<Export*>& exports)
{
    // The old views are deleted before the new list is built, so the vector passed in must not
    // contain views the manager already holds.
    clearExportList();
    m_exportList = std::make_unique<ExportList>();
    for (Export* view : exports)
    {
        const Component* component = view ? view->getComponent() : nullptr;
        // Views with the same component name and tooth share one entry, in the order given.
        // runExport finds the entry by the same name and tooth pair. A null view, or one without a
        // component, goes under the default key.
        const ExportKey key =
            component ? ExportKey(component->getName(), component->getToothNumber()) : ExportKey();
        (*m_exportList)[key].push_back(view);
    }
}

void QuorvaneExportManager::setProperty(const std::string& key, boost::any value)
{
    // Handing over ExportList also hands over ownership of the views. A value of the wrong type
    // makes any_cast throw before anything is changed.
    if (key == "ExportList")
        setExports(boost::any_cast<std::vector<Export*>>(value));
    else if (key == "ExportResolution")
        setExportResolution(boost::any_cast<bool>(value));
    else
        ExportManager::setProperty(key, std::move(value));
}

QuorvaneExportManager::Result QuorvaneExportManager::getProperty(const std::string& key, boost::any& value)
{
    // False covers both low and mixed resolution, as well as an empty list. ExportValidity, in
    // contrast, throws for a mixed or empty list.
    if (key == "ExportResolution")
        value = getExportResolution() == 1;
    else if (key == "ExportValidity")
        value = getExportValidity();
    else if (key == "ExportTeeth")
        value = getExportTeeth();
    else if (key == "IsGoodToFinalize")
        value = KTV::isFirstRevisionOnly(getCaseNumber(), getExportTeeth());
    else
        return ExportManager::getProperty(key, value);
    return {true, {"Normal", ""}};
}

QuorvaneExportManager::Result
QuorvaneExportManager::runExport(std::vector<std::pair<std::string, int>>& items, KTV::ExportData& data)
{
    std::string summary;
    std::string detail;
    // Stays set after the first failure and decides the result returned for the whole run.
    bool failed = false;
    int previousTooth = 0;
    bool tempCrownExported = false;
    std::map<int, std::string> tolvekFolders;
    const bool tolvek = data.getFlag(KTV::ExportData::kTolvekOutput);

    for (const auto& item : items)
    {
        // Lets neighbouring items of one tooth share a single temp crown export. For the teeth 8,
        // 8, 9 the flag is reset at the first 8 and at 9, so the second 8 still sees the crown
        // written by the first.
        if (item.second != previousTooth)
        {
            tempCrownExported = false;
            previousTooth = item.second;
        }
        if (!m_exportList)
            continue;
        const auto entry = m_exportList->find(item);
        if (entry == m_exportList->end() || entry->second.empty())
            continue;
        // A separate vector is passed to the writers, so what they add or remove does not alter
        // the entry owned by m_exportList. A view that is not a KTV::ExportView becomes null here.
        std::vector<KTV::ExportView*> views;
        for (Export* view : entry->second)
            views.push_back(dynamic_cast<KTV::ExportView*>(view));
        Component* component = entry->second.front()->getComponent();
        if (!component)
            continue;
        const int caseNumber = component->getCaseId().id;
        const int tooth = component->getToothNumber();

        if (tolvek)
        {
            // Items of one case share a folder: teeth 8 and 9 of the same case are written to the
            // same place and packed together after the loop.
            auto folder = tolvekFolders.find(caseNumber);
            if (folder == tolvekFolders.end())
            {
                const std::string made = makeTolvekFolder();
                if (made.empty())
                    return {false, {"Error", "Can't create temp directory for Tolvek export"}};
                folder = tolvekFolders.emplace(caseNumber, made).first;
            }
            // Set again for each item, because neighbouring items may belong to different cases.
            data.setOutputName(folder->second);
        }
        // A revision supplied by the caller is kept. One chosen here is stored in data, so later
        // items of the same tooth in this run use the same revision.
        if (data.getRevision(tooth).empty())
            data.setRevision(tooth, KTV::nextExportRevision(caseNumber, tooth));

        KTV::DetermineMaterial material(caseNumber, tooth);
        std::string kind = "Abutment";
        auto* abutment = dynamic_cast<KTV::AbutmentComp*>(component);
        KTV::TempCrownComp* tempCrown = nullptr;
        // The first matching class wins, and within a crown the first matching material. A crown
        // that is both angulated screw access and Dovren therefore goes to AsaCrownExport.
        if (auto* crown = dynamic_cast<KTV::CementedCrownComp*>(component))
        {
            kind = "Crown";
            if (material.isTempCrown())
                tempCrown = unitTempCrown(crown);
            if (material.isAngulatedScrewAccess())
            {
                runWriter<KTV::AsaCrownExport>(crown, data, views, true);
                if (data.getExportResult(tooth) != 0)
                {
                    failed = true;
                    summary = "Boolean Operation Failure";
                    detail = "Check STL for self-intersecting faces and non-manifold edges";
                }
            }
            else if (material.isDovrenCrown())
            {
                // With a Dovren core file no crown writer runs; the item still passes through the
                // result handling below with the code data already holds for the tooth.
                if (!material.isCoreFileDovren())
                    runWriter<KTV::DovrenCrownExport>(crown, data, views, true);
            }
            else if (material.isLingualCutbackCrown())
                runWriter<KTV::PcbCrownExport>(crown, data, views, true);
            else
                runWriter<KTV::CRCrownExport>(crown, data, views, false);
        }
        else if (auto* srCrown = dynamic_cast<KTV::SRCrownComp*>(component))
        {
            kind = "ACA";
            runWriter<KTV::SRCrownExport>(srCrown, data, views, false);
        }
        else if (auto* titanium = dynamic_cast<KTV::TitaniumAbutmentComp*>(component))
        {
            // Angulated screw access is tested before the conus class, so such a conus abutment
            // takes the AsaTi road. It still gets no temp crown, since that depends on the class
            // alone.
            auto* conus = dynamic_cast<KTV::ConusAbutmentComp*>(titanium);
            if (material.isAngulatedScrewAccess())
                exportAsaTiAbutment(titanium, data, views);
            else if (conus)
                exportConusAbutment(conus, data, views);
            else
                exportTitaniumAbutment(titanium, data, views);
            if (!conus)
                tempCrown = unitTempCrown(titanium);
        }
        else if (auto* zirconia = dynamic_cast<KTV::ZirconiaAbutmentComp*>(component))
        {
            exportZirconiaAbutment(zirconia, data, views);
            tempCrown = unitTempCrown(zirconia);
        }

        // The report is linked only after success.
        if (data.getExportResult(tooth) != 0)
            failed = true;
        else
            linkInspectionReport(caseNumber, tooth);

        if (abutment && material.isHealingAbutment())
        {
            // A second writer for the same component, run after the abutment's own. It is built by
            // hand rather than through runWriter because exportType must be preset as well. Both
            // writers share the tooth's result code, so the report below shows the code as it
            // stands after this one.
            KTV::EkvExport writer(abutment, &data);
            writer.ownViews = true;
            writer.exportType = 16;
            writer.exportViews(views);
            if (data.getExportResult(tooth) != 0)
                failed = true;
        }

        const std::string& viewName = entry->second.front()->getName();
        // The code is read at the moment of the call, so the later call for the temp crown reports
        // that writer's result. For a crown of case 123456, tooth 8, the detail line is
        // "Case/Tooth/Crown", a tab, "123456/8: " and the result text.
        const auto report = [&](const std::string& partKind)
        {
            const std::string text = KTV::getExportResultText(data.getExportResult(tooth));
            summary += "\n" + viewName + ": " + text;
            detail += "\nCase/Tooth/" + partKind + "\t" + std::to_string(caseNumber) + "/" +
                      std::to_string(tooth) + ": " + text;
        };
        report(kind);

        // The flag is set only on success, so after a failed attempt the next item of the same
        // tooth tries the temp crown again.
        if (tempCrown && material.isTempCrown() && !tempCrownExported)
        {
            runWriter<KTV::TempCrownExport>(tempCrown, data, views, true);
            if (data.getExportResult(tooth) != 0)
                failed = true;
            else
                tempCrownExported = true;
            report("Temp Crown");
        }

        // failed covers the run so far, not just this part: after one failure, later parts are not
        // marked even if their own export succeeds.
        if (!failed)
            if (auto* part = dynamic_cast<KTV::ToothPartComp*>(component))
                part->setNew(true);
    }

    if (tolvek)
    {
        try
        {
            // Packing waits until every item is done, because a case's folder collects the output
            // of several items. Each folder is removed only after its package has been written.
            for (const auto& [caseNumber, folder] : tolvekFolders)
            {
                KTV::writeDesignPackage(caseNumber, folder);
                std::filesystem::remove_all(folder);
            }
        }
        catch (const std::exception& e)
        {
            return {false, {"Error", e.what()}};
        }
    }
    return {!failed, {failed ? "Error" : "Normal", summary + "\n\n" + detail}};
}

namespace
{

// Visits one component per entry, taken from its first view; the key already ties the entry's
// views to one component name and tooth. A null list visits nothing, so callers need no check of
// their own.
template <class Visit> void forEachEntryComponent(const QuorvaneExportManager::ExportList* list, Visit visit)
{
    if (!list)
        return;
    for (const auto& entry : *list)
        if (!entry.second.empty() && entry.second.front() && entry.second.front()->getComponent())
            visit(entry.second.front()->getComponent());
}

// Every tooth part of the list and, for a cemented crown, its unit's abutment as well.
template <class Visit> void forEachExportPart(const QuorvaneExportManager::ExportList* list, Visit visit)
{
    forEachEntryComponent(list,
                          [&](Component* component)
                          {
                              auto* part = dynamic_cast<KTV::ToothPartComp*>(component);
                              if (!part)
                                  return;
                              visit(*part);
                              // An abutment that also has its own entry is visited twice, so
                              // visitors must tolerate repeats. Comparing modes and setting a mode
                              // both do.
                              if (dynamic_cast<KTV::CementedCrownComp*>(part))
                                  if (KTV::ToothUnitComp* unit = unitOf(part))
                                      if (KTV::AbutmentComp* abutment = unit->getAbutment())
                                          visit(*abutment);
                          });
}

} // namespace

// The first component decides, and the cases of later ones are not compared. An empty list gives
// 0.
int QuorvaneExportManager::getCaseNumber() const
{
    int caseNumber = 0;
    bool first = true;
    forEachEntryComponent(m_exportList.get(),
                          [&](Component* component)
                          {
                              if (first)
                                  caseNumber = component->getCaseId().id;
                              first = false;
                          });
    return caseNumber;
}

// Each tooth appears once, in the order first met: entries for teeth 8, 8 and 9 give 8, 9.
std::vector<int> QuorvaneExportManager::getExportTeeth() const
{
    std::vector<int> teeth;
    forEachEntryComponent(m_exportList.get(),
                          [&](Component* component)
                          {
                              const int tooth = component->getToothNumber();
                              if (std::find(teeth.begin(), teeth.end(), tooth) == teeth.end())
                                  teeth.push_back(tooth);
                          });
    return teeth;
}

// Gives the mode shared by all parts, or -1 when they differ or there are none. Modes 1, 1 give 1.
// Modes 1, 0, 0 give -1: the second part sets mixed, and the third, though equal to its neighbour,
// does not clear it.
int QuorvaneExportManager::getExportResolution() const
{
    int level = -1;
    bool seen = false;
    bool mixed = false;
    forEachExportPart(m_exportList.get(),
                      [&](KTV::ToothPartComp& part)
                      {
                          if (seen && part.getMode() != level)
                              mixed = true;
                          level = part.getMode();
                          seen = true;
                      });
    return seen && !mixed ? level : -1;
}

bool QuorvaneExportManager::getExportValidity() const
{
    // -1 also stands for a list without tooth parts, so an empty list throws here too.
    if (getExportResolution() == -1)
        throw std::runtime_error(
            "QuorvaneExportManager::getExportValidity: cannot determine validity of mixed resolution case");
    bool valid = true;
    forEachEntryComponent(m_exportList.get(),
                          [&](Component* component)
                          {
                              if (auto* part = dynamic_cast<KTV::ToothPartComp*>(component))
                                  valid = valid && part->shiftValid();
                          });
    return valid;
}

void QuorvaneExportManager::setExportResolution(bool high)
{
    // The modes must be in place before the solver runs, so that it solves for the new resolution.
    // Without a solver only the modes change.
    forEachExportPart(m_exportList.get(), [high](KTV::ToothPartComp& part) { part.setMode(high ? 1 : 0); });
    KTV::CSolver* solver = KTV::globalSolver.load();
    if (!solver)
        return;
    // Stopped before solveAll is changed and a new solve is started.
    solver->stop();
    const bool solveAll = solver->solveAll;
    solver->solveAll = true;
    try
    {
        solver->solve(true);
    }
    catch (...)
    {
        // solveAll belongs to the global solver, so its earlier value is restored whether solve
        // returns or throws.
        solver->solveAll = solveAll;
        throw;
    }
    solver->solveAll = solveAll;
}

void QuorvaneExportManager::clearExportList()
{
    // After the reset at the end a second call does nothing, so both setExports and the destructor
    // may call this at any time.
    if (!m_exportList)
        return;
    for (auto& entry : *m_exportList)
        for (Export* view : entry.second)
            delete view;
    m_exportList.reset();
}

// This and the three functions below tie an abutment class to its writer. component must not be
// null, because runAbutmentWriter reads its case and tooth before the writer is built. The outcome
// is left in data as the tooth's result code.
void exportAsaTiAbutment(KTV::TitaniumAbutmentComp* component, KTV::ExportData& data,
                         std::vector<KTV::ExportView*>& views)
{
    runAbutmentWriter<KTV::AsaTiAbutmentExport>(component, data, views, true);
}

void exportConusAbutment(KTV::ConusAbutmentComp* component, KTV::ExportData& data,
                         std::vector<KTV::ExportView*>& views)
{
    runAbutmentWriter<KTV::ConusExport>(component, data, views, false);
}

void exportTitaniumAbutment(KTV::TitaniumAbutmentComp* component, KTV::ExportData& data,
                            std::vector<KTV::ExportView*>& views)
{
    runAbutmentWriter<KTV::TiExport>(component, data, views, false);
}

void exportZirconiaAbutment(KTV::ZirconiaAbutmentComp* component, KTV::ExportData& data,
                            std::vector<KTV::ExportView*>& views)
{
    runAbutmentWriter<KTV::ZrExport>(component, data, views, false);
}

} // namespace brandel
