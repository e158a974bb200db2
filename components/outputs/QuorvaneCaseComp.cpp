/*
 * Acts as the root of a case: it loads case-wide constants, order data and notes, passes commands
 * to its children and answers lookups over them. Lookups scan the direct children by type or
 * number; findByNumber also goes down into restorations, and the tooth list and abutment counts
 * rest on it. Children are cast without a check, so each direct child must be a ZPRComponent.
 * rebuildDfd2Outputs replaces the output children from freshly loaded features.
 * writeInspectionReport takes the report child through collecting, snapshot and saving, in that
 * order.
 */
#include "components/outputs/QuorvaneCaseComp.h"

#include "components/crowns/CrownArchComp.h"
#include "components/outputs/Dfd2OutputComp.h"
#include "components/outputs/InspectionReportComp.h"
#include "components/teeth/RestorationComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/inspection/InspectionReport.h"
#include "data/material/RemoteScanType.h"
#include "data/options/BusinessOptionsCoOptionDAOFactory.h"
#include "data/orders/CoDAO.h"
#include "data/production/InspectionReportDAOFactory.h"
#include "design/features/Dfd2Features.h"
#include "design/notes/CaseWorld.h"
#include "editor/bus/DesignFlags.h"
#include "editor/bus/TypeIds.h"
#include "editor/case/CombinedArchComponent.h"
#include "services/Config.h"
#include "services/DataPaths.h"
#include "services/names/ComponentNames.h"

#include <fstream>
#include <memory>
#include <stdexcept>

namespace KTV
{

QuorvaneCaseComp::QuorvaneCaseComp(const brandel::CaseId& caseId, int tooth)
    : brandel::ZPRComponent(std::string(brandel::kQuorvaneCase), caseId, tooth, nullptr),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.quorvanecase")), m_caseNumber(caseId.id),
      m_dfd2Features(std::make_unique<Dfd2Features>(caseId.id))
{
}

QuorvaneCaseComp::~QuorvaneCaseComp() = default;

// The component's own handling runs before that of its children. A child added while the loop runs
// does not get this command, because the loop goes over a copy of the list.
void QuorvaneCaseComp::handleEvent(Command& command)
{
    brandel::ZPRComponent::handleEvent(command);
    // A child may change the tree while it handles the command.
    const std::vector<brandel::Component*> children(getChildren().begin(), getChildren().end());
    for (brandel::Component* child : children)
        child->handleEvent(command);
}
// Fields are filled as they are read, so an error part way leaves the earlier ones already
// changed. The error is logged and then passed on, so the caller has to expect an exception.
void QuorvaneCaseComp::dbselect(Command&)
{
    try
    {
        // Both helpers read from the Constants section, and the values are fetched again at each
        // call.
        const auto real = [](const char* key) { return Config::getDouble("Constants", key); };
        const auto whole = [](const char* key) { return Config::getInt("Constants", key); };
        m_minShoulderWidth = real("MinShoulderWidth");
        m_minShoulderThickness = real("MinShoulderThickness");
        m_minShoulderSharpnessAngle = real("MinShoulderSharpnessAngle");
        m_counterboreOffset = real("CounterboreOffset");
        m_minimumWallThickness = real("MinimumWallThickness");
        m_baseSurfaceTolerance = real("BaseSurfaceTolerance");
        // These three are fixed in code and do not come from the configuration.
        m_fixedValue1 = 0.0;
        m_fixedValue2 = 180.0;
        m_fixedValue3 = 1.7;
        m_minBaseCone = real("MinBaseCone");
        m_coatingThickness = real("CoatingThickness");
        m_cuspRadius = real("CuspRadius");
        m_fossaRadius = real("FossaRadius");
        m_numOcclusalPoints = whole("NumOcclusalPoints");
        m_numContourCurves = whole("NumContourCurves");
        m_numBaseProfiles = whole("NumBaseProfiles");
        m_numValidCheckPoints = whole("NumValidCheckPoints");
        m_numCoreProfiles = whole("NumCoreProfiles");
        m_numCoreProfilePoints = whole("NumCoreProfilePoints");
        m_cuspMaxHeightDifference = real("CuspMaxHeightDifference");
        m_heightForRetention = real("HeightForRetention");
        m_coreCompletionPercent = real("CoreCompletionPercent");
        m_minCuspsDistance = real("MinCuspsDistance");
        m_defaultMarginType = whole("DefaultMarginType");
        m_formToolHeightOffset = real("FormToolHeightOffset");
        m_epsLambda = real("EpsLambda");
        m_epsMinFilletRadius = real("EpsMinFilletRadius");
        m_epsMaxTaperAngle = real("EpsMaxTaperAngle");
        m_gingivalBevelHeight = real("GingivalBevelHeight");
        m_gingivalBevelAngle = real("GingivalBevelAngle");

        std::unique_ptr<CoDAO> orders(CoDAOFactory::getDAO(std::string()));
        // Without an access object or an order for this case, the order fields keep the values
        // they had.
        if (orders)
            if (CoPtr order = orders->read(m_caseNumber))
            {
                m_status = order->getStat();
                m_configDate = order->getConfigDate();
                m_charfld1 = order->getCharfld1();
                m_contact = order->getContact();
                m_phone = order->getPhone();
                m_email = order->getEmail();
                m_orderByNum = order->getOrderByNum();
                m_gpCoNum = order->getGPCoNum();
                m_incomingNotes = order->getIncomingNotes();
                m_upperCast = order->getUpperCastItems();
                m_lowerCast = order->getLowerCastItems();
            }
        orders.reset();

        std::unique_ptr<CoOptionDAO> options(BusinessOptionsCoOptionDAOFactory::getDAO(std::string()));
        // The first option that reports an Ostrel order supplies the notes and ends the search;
        // null entries are passed over. When there is none, m_notes is left as it was.
        if (options)
            for (const CoOptionPtr& option : options->read(m_caseNumber, 0))
                if (option && option->isOstrelOrder())
                {
                    m_notes = option->getOptValue();
                    break;
                }
        options.reset();

        // m_notes only decides whether a note is interpreted; the text that goes to interpret is
        // fetched by case number.
        if (!m_notes.empty())
        {
            CaseWorld world;
            m_noteInfo = world.interpret(fetchCaseNote(m_caseNumber), m_caseNumber);
        }
    }
    catch (const std::exception& e)
    {
        m_logger->error("QuorvaneCaseComp::dbselect()  Setting presets failed.");
        // The new exception carries the same text but not the original type, so callers can only
        // tell causes apart by the message.
        throw std::runtime_error(e.what());
    }
}
// Searches in child order and returns the first match, testing a child's own number before looking
// inside it. Only restorations are searched inside, so a part nested under another kind of child
// is not found from here. Null means no match.
brandel::ZPRComponent* QuorvaneCaseComp::findByNumber(int number)
{
    for (brandel::Component* child : getChildren())
    {
        auto* part = static_cast<brandel::ZPRComponent*>(child);
        if (part->getNumber() == number)
            return part;
        if (part->isA(TypeIds::RestorationComp))
            if (brandel::ZPRComponent* found = part->findByNumber(number))
                return found;
    }
    return nullptr;
}

bool QuorvaneCaseComp::isA(int typeId) const
{
    return typeId == TypeIds::QuorvaneCaseComp;
}

int QuorvaneCaseComp::getTypeId() const
{
    return TypeIds::QuorvaneCaseComp;
}

// Each restoration is asked to look up the tooth within itself. The result is the restoration, not
// the part that was found, and null when none holds the tooth.
RestorationComp* QuorvaneCaseComp::getRestoration(int tooth)
{
    for (brandel::Component* child : getChildren())
    {
        auto* part = static_cast<brandel::ZPRComponent*>(child);
        if (part->isA(TypeIds::RestorationComp) && part->findByNumber(tooth))
            return static_cast<RestorationComp*>(part);
    }
    return nullptr;
}
Dfd2OutputComp* QuorvaneCaseComp::getDfd2Output(int number)
{
    for (brandel::Component* child : getChildren())
    {
        auto* part = static_cast<brandel::ZPRComponent*>(child);
        if (!part->isA(TypeIds::Dfd2OutputComp))
            continue;
        auto* output = static_cast<Dfd2OutputComp*>(part);
        // Type 0 is matched by its arch code and type 1 by the teeth it contains; other types
        // never match. If one number fits an output of each type, the first in child order is
        // returned.
        if ((output->getOutputType() == 0 && output->getArchCode() == number) ||
            (output->getOutputType() == 1 && output->containsTooth(number)))
            return output;
    }
    return nullptr;
}
// Null when the case has no such child. The cast relies on isA accepting this type only for the
// matching class, as do the two lookups below.
InspectionReportComp* QuorvaneCaseComp::getInspectionReport()
{
    return static_cast<InspectionReportComp*>(firstChildOfType(TypeIds::InspectionReportComp));
}
brandel::CombinedArchComponent* QuorvaneCaseComp::getCombinedArch()
{
    return static_cast<brandel::CombinedArchComponent*>(firstChildOfType(TypeIds::CombinedArchComponent));
}
CrownArchComp* QuorvaneCaseComp::getCrownArch()
{
    return static_cast<CrownArchComp*>(firstChildOfType(TypeIds::CrownArchComp));
}
// Takes the last restoration in child order, which need not have the highest number, and subtracts
// the base of 300: number 304 gives 4. Zero is returned when there is no restoration.
int QuorvaneCaseComp::getLastRestorationIndex()
{
    brandel::ZPRComponent* last = nullptr;
    for (brandel::Component* child : getChildren())
        if (static_cast<brandel::ZPRComponent*>(child)->isA(TypeIds::RestorationComp))
            last = static_cast<brandel::ZPRComponent*>(child);
    return last ? last->getNumber() - 300 : 0;
}
// The numbers come out in ascending order whatever the order of the children. A tooth is left out
// when nothing carries its number or when the part found is a null abutment.
void QuorvaneCaseComp::getToothNumbers(std::vector<int>& out)
{
    out.clear();
    for (int tooth = 1; tooth <= 32; ++tooth)
    {
        brandel::ZPRComponent* found = findByNumber(tooth);
        if (found && !found->isA(TypeIds::NullAbutmentComp))
            out.push_back(tooth);
    }
}
int QuorvaneCaseComp::countTitaniumAbutments()
{
    return countTeethFinding(TypeIds::TitaniumAbutmentComp);
}
int QuorvaneCaseComp::countZirconiaAbutments()
{
    return countTeethFinding(TypeIds::ZirconiaAbutmentComp);
}

// The first match in child order wins, so later children of the same type are not reached.
// Restorations are not searched inside.
brandel::ZPRComponent* QuorvaneCaseComp::firstChildOfType(int typeId) const
{
    for (brandel::Component* child : getChildren())
        if (static_cast<brandel::ZPRComponent*>(child)->isA(typeId))
            return static_cast<brandel::ZPRComponent*>(child);
    return nullptr;
}

// A tooth adds at most one, judged by the part that findByNumber returns for it. An abutment of
// the wanted type therefore counts only when it is the first part found under that number.
int QuorvaneCaseComp::countTeethFinding(int typeId)
{
    int count = 0;
    for (int tooth = 1; tooth <= 32; ++tooth)
        if (brandel::ZPRComponent* found = findByNumber(tooth))
            count += found->isA(typeId) ? 1 : 0;
    return count;
}
// Pointer and number are set together so that they agree; 0 stands for no active unit, which
// cannot clash with teeth 1 to 32.
void QuorvaneCaseComp::setActiveToothUnit(ToothUnitComp* unit)
{
    m_activeToothUnit = unit;
    activeToothNumber = unit ? unit->getNumber() : 0;
}
void QuorvaneCaseComp::rebuildDfd2Outputs()
{
    // The outputs are gathered first and removed afterwards, because deleteChild changes the list
    // that the first loop runs over. Pointers obtained earlier from getDfd2Output must not be used
    // after this.
    std::vector<brandel::Component*> outputs;
    for (brandel::Component* child : getChildren())
        if (static_cast<brandel::ZPRComponent*>(child)->isA(TypeIds::Dfd2OutputComp))
            outputs.push_back(child);
    for (brandel::Component* output : outputs)
        deleteChild(output);
    // Loading has to come before createDfd2Outputs, which is handed these features; otherwise the
    // new outputs would be made from the old state.
    m_dfd2Features->load();
    for (Dfd2OutputComp* output : createDfd2Outputs(getCaseId(), getToothNumber(), m_dfd2Features.get()))
        addChild(output);
}
// Returns null at the first step that fails, without undoing earlier ones: a report already
// written to the database stays there when the file cannot be opened. With both flags false the
// results are still collected and the report is returned.
InspectionReport* QuorvaneCaseComp::writeInspectionReport(bool toDatabase, bool toFile)
{
    std::unique_ptr<InspectionReportDAO> dao(InspectionReportDAOFactory::getDAO(std::string()));
    m_logger->info("Performing virtual inspection...");
    // The access object is required even when toDatabase is false, so without it no file is
    // written either.
    if (!dao)
    {
        m_logger->info("Fail to get InspectionReportDAO");
        return nullptr;
    }
    InspectionReportComp* reportComp = getInspectionReport();
    // A missing inspection tool or a failed read ends the report, not the save that asked for it.
    const auto succeeds = [this](auto step)
    {
        // Any standard exception becomes a plain false, with its text kept in the debug log. The
        // return type is deduced from both returns, so a step has to return bool.
        try
        {
            return step();
        }
        catch (const std::exception& e)
        {
            m_logger->debug(e.what());
            return false;
        }
    };
    // The null test comes first, so the step is not run without a report component.
    if (!reportComp || !succeeds([reportComp] { return reportComp->collectAllResults(); }))
    {
        m_logger->info("Fail to create inspection report");
        return nullptr;
    }
    // The snapshot is taken after the results are collected and before anything is saved, so a
    // failure here leaves both database and file untouched by this function.
    if (!succeeds([reportComp] { return reportComp->snapshotModelParameters(); }))
    {
        m_logger->info("Fail to get model parameters snapshot");
        return nullptr;
    }
    InspectionReport* report = reportComp->getReport();
    if (!report)
    {
        m_logger->info("Fail to create inspection report");
        return nullptr;
    }
    if (toDatabase)
    {
        if (!succeeds([&dao, report] { return dao->write(*report); }))
        {
            m_logger->info("Fail to write inspection report into database");
            return nullptr;
        }
        m_logger->info("Inspection report has been written into database");
    }
    if (toFile)
    {
        // For item 512 the file is 512/512-inspection-report.txt under the models folder.
        const std::string id = std::to_string(getCaseItemId());
        const std::string path = DataPaths::join(DataPaths::join(DataPaths::models(std::string()), id),
                                                 id + "-inspection-report.txt");
        // Opening replaces an older report of the same name but does not create the folder, so a
        // missing folder ends in the failure below.
        std::ofstream file(path);
        if (!file)
        {
            m_logger->info("Fail to write inspection report into file");
            return nullptr;
        }
        m_logger->info("Inspection report has been written into file");
        file << *report;
    }
    m_logger->info("Virtual inspection is finished successfully.");
    // This is the pointer the report component holds, not a copy.
    return report;
}

} // namespace KTV
