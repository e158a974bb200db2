/*
 * Picks the export views for one tooth part and tells whether a case has screw-retained crowns in
 * both arches. createExportViews matches the part's name first and its dynamic type second, lets
 * the append functions for that kind of part fill a vector, and returns the vector as a list.
 * hasScrewRetainedCrownsInBothArches walks the descendants of the case root and sorts crowns by
 * tooth number. Both allow for a cemented crown also passing a cast to SRCrownComp, so the
 * narrower type is tested first or ruled out.
 */
#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "components/abutments/AbutmentComp.h"
#include "components/crowns/CementedCrownComp.h"
#include "components/crowns/SRCrownComp.h"
#include "components/outputs/QuorvaneCaseComp.h"
#include "data/material/DetermineMaterial.h"
#include "editor/bus/SessionData.h"
#include "export/abutment/AbutmentViewLists.h"
#include "export/crown/CrownViewLists.h"
#include "services/Config.h"

#include <vector>

namespace brandel
{

namespace
{

bool isCrownName(const std::string& name)
{
    return name == "ScrewRetainedCrown" || name == "AnatomicalScrewRetainedCrown" ||
           name == "AnatomicalCementedCrown";
}

// A screw-retained crown proper: cemented and temporary crowns share its class.
bool isScrewRetainedCrown(const Component* component)
{
    return dynamic_cast<const KTV::SRCrownComp*>(component) &&
           !dynamic_cast<const KTV::CementedCrownComp*>(component);
}

} // namespace

// Abutments by their name, crowns by their class; another name, or an abutment name on a part
// that is no abutment, gives no views.
std::list<KTV::ExportView*> QuorvaneCaseEditor::createExportViews(KTV::ToothPartComp* part)
{
    if (!part)
        return {};
    const std::string& name = part->getName();
    std::vector<KTV::ExportView*> views;
    KTV::AbutmentViewOptions options;
    options.crownModel = KTV::Config::getBool("AnatomicalCrownModel", "Export") &&
                         SessionData::getInstance().anatomicalCrownPresent;
    auto* abutment = dynamic_cast<KTV::AbutmentComp*>(part);
    if (name == "ZirconiaAbutment" && abutment)
        KTV::appendZirconiaViews(views, part, options);
    else if (name == "TitaniumAbutment" && abutment)
    {
        // Set only for titanium and conus abutments; the zirconia branch passes the options with
        // nothing but crownModel filled in.
        options.willemin = abutment->parametersLoaded();
        options.virtualCrownTolvek =
            !KTV::DetermineMaterial(part->getCaseIdNumber(), part->getToothNumber()).isCementedCrown();
        KTV::appendTitaniumViews(views, part, options);
    }
    else if (isCrownName(name))
    {
        // Has to come before the SRCrownComp test, which a cemented crown would also pass and so
        // get the wrong views.
        if (dynamic_cast<KTV::CementedCrownComp*>(part))
        {
            const bool externalFixture = KTV::Config::getBool("Export", "ExternalFixtureForAllCrowns");
            KTV::DetermineMaterial material(part->getCaseIdNumber(), part->getToothNumber());
            // When isCoreFileDovren holds, nothing is appended and the crown returns an empty
            // list.
            if (!material.isCoreFileDovren())
            {
                const bool dovren = material.isDovrenCrown();
                KTV::appendCementedCrownListViews(
                    views, part, dovren, dovren && material.isLingualCutbackCrown(), externalFixture);
            }
        }
        else if (auto* crown = dynamic_cast<KTV::SRCrownComp*>(part))
            KTV::appendSRCrownViews(views, part, crown->isTitanium());
    }
    else if (name == "ConusAbutment" && abutment)
    {
        options.willemin = abutment->parametersLoaded();
        KTV::appendConusViews(views, part, options);
    }
    return {views.begin(), views.end()};
}

bool QuorvaneCaseEditor::hasScrewRetainedCrownsInBothArches()
{
    const KTV::QuorvaneCaseComp* root = getQuorvaneCaseComp();
    if (!root)
        return false;
    bool upper = false;
    bool lower = false;
    for (const Component* component : root->getDescendants())
    {
        if (!isScrewRetainedCrown(component))
            continue;
        const int tooth = component->getToothNumber();
        // Teeth 1 to 16 are the upper arch and 17 to 32 the lower; any other number counts for
        // neither. Crowns on 8 and 25 give true, on 3 and 14 false.
        upper = upper || (tooth >= 1 && tooth <= 16);
        lower = lower || (tooth >= 17 && tooth <= 32);
    }
    return upper && lower;
}

} // namespace brandel
