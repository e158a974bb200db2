/*
 * Decides which parts of a case are exported, sends them to the export manager and bundles the
 * resulting files into lab packages. Parts are found by walking the case's tooth units, either all
 * of them or by number for a given list of teeth. sendExportToManager turns the data into name and
 * tooth pairs, runs the manager and, on success, goes on to createLabPackages and
 * createLabPackage. The packages are built from file lists held by the parts, so those lists have
 * to be filled before packaging starts. The remaining methods answer separate questions about
 * conus abutments, views, image approval and connection pools.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/teeth/ToothUnitComp.h"
#include "data/access/ConnectionManager.h"
#include "data/material/DetermineMaterial.h"
#include "data/material/RemoteScanType.h"
#include "data/options/CoOption.h"
#include "data/options/CoOptionHelper.h"
#include "data/production/ExportData.h"
#include "editor/case/CaseModel.h"
#include "export/labpackage/CreateLabPackageCmd.h"
#include "export/views/ExportView.h"
#include "export/writers/QuorvaneExportManager.h"
#include "services/names/ComponentNames.h"
#include "services/names/EventNames.h"

#include <algorithm>

namespace brandel
{

namespace
{

// The case's tooth units in tree order; empty without a case.
std::vector<KTV::ToothUnitComp*> toothUnits(const CaseModel* model)
{
    std::vector<KTV::ToothUnitComp*> units;
    if (!model)
        return units;
    for (Component* component : model->findComponents(std::string(kToothUnit)))
        if (auto* unit = dynamic_cast<KTV::ToothUnitComp*>(component))
            units.push_back(unit);
    return units;
}

bool isOneOf(const std::string& name, std::initializer_list<std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The part of the first unit whose part of that kind has the number.
template <class Part, class Get> Part* findPart(const CaseModel* model, int number, Get get)
{
    // The member pointer picks the kind of part. Units without such a part are skipped, and null
    // is returned when no number matches. The number compared is the part's own, which for crowns
    // is not the plain tooth number.
    for (KTV::ToothUnitComp* unit : toothUnits(model))
        if (Part* part = (unit->*get)(); part && part->getNumber() == number)
            return part;
    return nullptr;
}

bool isUpperJaw(int tooth)
{
    // Teeth 1 to 16 are upper and 17 to 32 lower; numbers above 32 count as upper. So 16 and 33
    // are upper, 17 and 32 lower.
    return tooth < 17 || tooth > 32;
}

} // namespace

std::vector<KTV::ToothPartComp*> QuorvaneCaseEditor::getExportableParts()
{
    std::vector<KTV::ToothPartComp*> parts;
    const auto add = [&parts](KTV::ToothPartComp* part, std::initializer_list<std::string_view> names)
    {
        // A part needs both a listed name and no exclusion mark, so a crown or abutment of another
        // kind is left out without any message.
        if (isOneOf(part->getName(), names) && !part->exportExcluded())
            parts.push_back(part);
    };
    for (KTV::ToothUnitComp* unit : toothUnits(getCaseModel()))
    {
        if (KTV::SRCrownComp* crown = unit->getSRCrown())
        {
            add(crown, {kScrewRetainedCrown, kAnatomicalScrewRetainedCrown});
            // A screw-retained crown stands for its whole unit: the abutment is not added, even if
            // the crown itself was filtered out just before.
            continue;
        }
        KTV::DetermineMaterial material(unit->getCaseItemId(), unit->getToothNumber());
        // The crown goes in ahead of its abutment, and not at all when the material says
        // isCoreFileDovren; the abutment is still considered then.
        if (KTV::CementedCrownComp* crown = unit->getCementedCrown(); crown && !material.isCoreFileDovren())
            add(crown, {kAnatomicalCementedCrown});
        if (KTV::AbutmentComp* abutment = unit->getAbutment())
            add(abutment, {kZirconiaAbutment, kTitaniumAbutment, kConusAbutment});
    }
    return parts;
}

bool QuorvaneCaseEditor::exportSpansBothArches()
{
    bool upper = false;
    bool lower = false;
    // The conditional picks which of the two variables is set. With no exportable parts both stay
    // false and so does the result.
    for (const KTV::ToothPartComp* part : getExportableParts())
        (isUpperJaw(part->getToothNumber()) ? upper : lower) = true;
    return upper && lower;
}

void QuorvaneCaseEditor::sendExportToManager(StatusPair& result, KTV::ExportData& data)
{
    const int caseNumber = getCaseId().id;
    std::vector<std::pair<std::string, int>> items;
    const auto add = [&items](const KTV::ToothPartComp* part)
    {
        if (part && !part->exportExcluded())
            items.emplace_back(part->getName(), part->getToothNumber());
    };
    // No units means the whole case. The teeth found are written back into the caller's data,
    // because the package step and exportCase read the unit list after this call.
    if (data.getUnits().empty())
    {
        std::vector<int> teeth;
        for (const KTV::ToothPartComp* part : getExportableParts())
        {
            items.emplace_back(part->getName(), part->getToothNumber());
            if (std::find(teeth.begin(), teeth.end(), part->getToothNumber()) == teeth.end())
                teeth.push_back(part->getToothNumber());
        }
        data.setUnits(teeth);
    }
    else
    {
        const std::vector<int> teeth = data.getUnits();
        for (int tooth : teeth)
        {
            if (tooth < 1)
                continue;
            KTV::DetermineMaterial material(caseNumber, tooth);
            // Crown numbers are offset from the tooth number: for tooth 8 the screw-retained crown
            // is 708 and the cemented crown 808, while the abutment is plain 8. A cemented crown
            // is sent along with its abutment; a screw-retained crown goes alone.
            if (material.isSRCrown())
                add(findSRCrownByNumber(tooth + 700));
            else
                add(findAbutmentByNumber(tooth));
            if (material.isCementedCrown() && !material.isCoreFileDovren())
                add(findCementedCrownByNumber(tooth + 800));
        }
    }
    // exportCase has already checked for a manager, but reExport has not, so a missing one must
    // end here as a failed status.
    if (!m_exportManager)
    {
        result = {false, {std::string(kError), "Invalid export manager.\nProblem Case."}};
        return;
    }
    // The any holds its own copy of the data, so changes the manager makes to it do not show in
    // data; exportCase fetches the codes from the manager instead.
    result = m_exportManager->exportItems(items, boost::any(data));
    if (!result.first || !data.getFlag(KTV::ExportData::kWriteFiles) ||
        !data.getFlag(KTV::ExportData::kLabFiles))
        return;
    createLabPackages(caseNumber, data);
}

void QuorvaneCaseEditor::createLabPackages(int caseNumber, KTV::ExportData& data)
{
    const std::string scanner = KTV::RemoteScanType(caseNumber).getRemoteScanType();
    if (scanner == "iTero")
        createLabPackage(caseNumber, KTV::CreateLabPackageCmd::ITero, &data);
    else if (scanner == "Trios")
        createLabPackage(caseNumber, KTV::CreateLabPackageCmd::Trios, &data);
    // Requested for every scanner type. When no tooth has an abutment with files, createLabPackage
    // collects nothing and the command is not run.
    createLabPackage(caseNumber, KTV::CreateLabPackageCmd::Aig, &data);
}

int QuorvaneCaseEditor::createLabPackage(int caseNumber, int kind, KTV::ExportData* data)
{
    // The range check depends on ITero being the first and Crc the last of the package kinds; a
    // new kind has to be placed between them.
    if (kind < KTV::CreateLabPackageCmd::ITero || kind > KTV::CreateLabPackageCmd::Crc)
        return 0;
    const bool guide = kind == KTV::CreateLabPackageCmd::Aig;
    // The command gets the caller's pointer, which may be null. It runs before this function
    // returns, so a caller's local copy lives long enough.
    KTV::CreateLabPackageCmd command(caseNumber, kind, data);
    command.bothArches = exportSpansBothArches();

    std::vector<KTV::ToothPartComp*> parts;
    const auto add = [&parts](KTV::ToothPartComp* part)
    {
        if (part)
            parts.push_back(part);
    };
    // Without data, all exportable parts are taken. Otherwise the listed teeth are resolved one by
    // one, and exclusion marks are not checked on this route.
    if (!data)
        parts = getExportableParts();
    else
        for (int tooth : data->getUnits())
        {
            if (tooth < 1)
                continue;
            KTV::DetermineMaterial material(caseNumber, tooth);
            if (guide)
            {
                if (!material.isSRCrown())
                    add(findAbutmentByNumber(tooth));
            }
            else if (material.isSRCrown())
                add(findSRCrownByNumber(tooth + 700));
            else if (material.isCementedCrown())
            {
                if (kind != KTV::CreateLabPackageCmd::Crc)
                    add(findAbutmentByNumber(tooth));
                add(findCementedCrownByNumber(tooth + 800));
            }
            else
                add(findAbutmentByNumber(tooth));
        }

    std::vector<std::string> files;
    for (KTV::ToothPartComp* part : parts)
    {
        const std::vector<std::string>* produced = nullptr;
        // A guide package takes abutment files only. The test on guide is needed here as well,
        // because the list built without data can contain screw-retained crowns.
        if (auto* abutment = dynamic_cast<KTV::AbutmentComp*>(part))
            produced = &abutment->exportedFiles();
        else if (auto* crown = dynamic_cast<KTV::SRCrownComp*>(part); crown && !guide)
            produced = &crown->labFileNames;
        if (produced)
            files.insert(files.end(), produced->begin(), produced->end());
    }
    if (!files.empty())
    {
        command.exportFiles = files;
        command.execute();
    }
    return 0;
}

KTV::SRCrownComp* QuorvaneCaseEditor::findSRCrownByNumber(int number)
{
    return findPart<KTV::SRCrownComp>(getCaseModel(), number, &KTV::ToothUnitComp::getSRCrown);
}

KTV::AbutmentComp* QuorvaneCaseEditor::findAbutmentByNumber(int number)
{
    return findPart<KTV::AbutmentComp>(getCaseModel(), number, &KTV::ToothUnitComp::getAbutment);
}

KTV::CementedCrownComp* QuorvaneCaseEditor::findCementedCrownByNumber(int number)
{
    return findPart<KTV::CementedCrownComp>(getCaseModel(), number, &KTV::ToothUnitComp::getCementedCrown);
}

// Looks at every unit directly, so abutments marked as excluded from export, or sitting beside a
// screw-retained crown, are included too.
std::vector<KTV::AbutmentComp*> QuorvaneCaseEditor::getConusAbutments()
{
    std::vector<KTV::AbutmentComp*> abutments;
    for (KTV::ToothUnitComp* unit : toothUnits(getCaseModel()))
        if (KTV::AbutmentComp* abutment = unit->getAbutment();
            abutment && abutment->getName() == kConusAbutment)
            abutments.push_back(abutment);
    return abutments;
}

std::vector<Export*> QuorvaneCaseEditor::collectExportViews()
{
    std::vector<Export*> views;
    for (KTV::ToothPartComp* part : getExportableParts())
        for (KTV::ExportView* view : createExportViews(part))
            views.push_back(view);
    return views;
}

QuorvaneCaseEditor::CaseType QuorvaneCaseEditor::getImageApprovalMode(int caseNumber)
{
    // The first option that matches decides. Within one option holding the case is tested before
    // processing it, but an earlier processing option wins over a later hold. With no match the
    // mode is Normal.
    for (const KTV::CoOptionPtr& option : KTV::CoOptionHelper(std::string()).read(caseNumber))
    {
        if (option->isSendImagesHoldCase())
            return SendImagesHoldCase;
        if (option->isSendImagesProcessCase())
            return SendImagesProcessCase;
    }
    return Normal;
}

KTV::ConnectionPoolTypes QuorvaneCaseEditor::getBusinessDefaultPoolType()
{
    // The kind is copied to a local so that the manager instance can be released before returning;
    // each getInstance here is paired with one releaseInstance.
    const int kind = KTV::BusinessConnectionManager::getInstance()->getPoolKind(std::string());
    KTV::BusinessConnectionManager::releaseInstance();
    return static_cast<KTV::ConnectionPoolTypes>(kind);
}

KTV::ConnectionPoolTypes QuorvaneCaseEditor::getDesignDefaultPoolType()
{
    const int kind = KTV::DesignConnectionManager::getInstance()->getPoolKind(std::string());
    KTV::DesignConnectionManager::releaseInstance();
    return static_cast<KTV::ConnectionPoolTypes>(kind);
}

} // namespace brandel
