/*
 * Builds the jaw positions of an excursion and turns its recorded contacts into scalars for
 * painting. buildSteps() must come before initContacts(), which sizes the step records from the
 * steps. The getters first paint the contacts of the whole excursion with 1.0 and then those of
 * one step with 0.5 on top.
 */
#include "design/occlusion/Excursion.h"

#include "design/features/CObj3D.h"
#include "services/ConsoleLine.h"
#include "services/Logger.h"

#include <cstdlib>

namespace KTV
{

void Excursion::buildSteps()
{
    steps.clear();
    stepTransforms.clear();
    if (type == 0)
        steps.push_back(ExcursionStep{0.0, 0.0, 0.0});
    else if (type >= 1 && type <= 3)
        for (int k = 0; k * 0.08 < 0.5; ++k)
        {
            // k runs from 0 to 6, giving 0 to 0.48, since 7 * 0.08 = 0.56 fails the loop test. For
            // k = 3, type 1 gives (0.24, 0, 0) and type 3 gives (0.24, 0.24, 0).
            const double a = k * 0.08;
            steps.push_back(ExcursionStep{type == 2 ? 0.0 : a, type == 1 ? 0.0 : a, 0.0});
        }
    stepTransforms.assign(steps.size(), XForm());
}

void Excursion::resetContacts()
{
    upperCastContacts.clear();
    lowerCastContacts.clear();
    lowerCrownContacts.clear();
    upperCrownContacts.clear();
    stepContacts.clear();
}

// Appends without clearing, so resetContacts() has to run first. Crown lists follow the order of
// the obstructions, which lets the recorder pair them by position.
void Excursion::initContacts(int upperVertexCount, int lowerVertexCount,
                             const ObstructionList& upperObstructions,
                             const ObstructionList& lowerObstructions)
{
    upperCastContacts.push_back(ContactList{101, upperVertexCount, {}});
    lowerCastContacts.push_back(ContactList{102, lowerVertexCount, {}});
    auto crownList = [](const ArticulatorObstruction& obstruction)
    {
        const int count =
            obstruction.crownObject ? static_cast<int>(obstruction.crownObject->points.size()) : 0;
        // The name "14" gives id 214; text without a leading number gives 200.
        return ContactList{std::atoi(obstruction.name.c_str()) + 200, count, {}};
    };
    for (const auto& obstruction : upperObstructions)
        upperCrownContacts.push_back(crownList(*obstruction));
    for (const auto& obstruction : lowerObstructions)
        lowerCrownContacts.push_back(crownList(*obstruction));
    stepContacts.resize(stepContacts.size() + steps.size());
}

void Excursion::getCastScalars(bool lower, std::vector<double>& scalars, unsigned step) const
{
    accumulateContactScalars(lower ? lowerCastContacts : upperCastContacts, scalars);
    // A step equal to steps.size() passes without a warning; once initContacts() has sized the
    // records, it shows the accumulated contacts alone.
    if (step > steps.size())
    {
        static const Logger logger("morvane.lib.featuredetector.featureutils");
        logger.warn("Illegal ISTEP in getCastScalars()");
        return;
    }
    if (step >= stepContacts.size())
        return;
    // Written after the accumulated marks, so a vertex of this step changes from 1.0 to 0.5.
    for (int index : lower ? stepContacts[step].lowerCast : stepContacts[step].upperCast)
        if (index >= 0 && static_cast<std::size_t>(index) < scalars.size())
            scalars[static_cast<std::size_t>(index)] = 0.5;
}

std::vector<int> Excursion::getObstructionContacts(int id, int& vertexCount) const
{
    std::vector<int> all;
    vertexCount = -1;
    for (const std::vector<ContactList>* lists : {&upperCrownContacts, &lowerCrownContacts})
        for (const ContactList& list : *lists)
            if (list.id == id)
            {
                // The first matching list supplies the vertex count, even if later ones with the
                // same id differ.
                if (vertexCount == -1)
                    vertexCount = list.vertexCount;
                all.insert(all.end(), list.indices.begin(), list.indices.end());
            }
    return all;
}

void Excursion::getCrownScalars(int tooth, std::vector<double>& scalars, unsigned step) const
{
    if (tooth < 0 || tooth > 32)
        return;
    int count = -1;
    const std::vector<int> all = getObstructionContacts(tooth + 200, count);
    // With no contacts recorded for the tooth, the caller's scalars keep their former size and
    // values.
    if (!all.empty() && count != -1)
        markContactScalars(count, all, scalars);
    if (step >= stepContacts.size())
        return;
    const StepContacts& record = stepContacts[step];
    // Teeth 0 to 16 read the upper records and 17 to 32 the lower ones.
    for (int index : tooth < 17 ? record.upperCrowns[tooth] : record.lowerCrowns[tooth])
    {
        if (index >= 0 && static_cast<std::size_t>(index) < scalars.size())
            scalars[static_cast<std::size_t>(index)] = 0.5;
        else
            writeConsoleLine("OOPS...index beyond scalars[] range");
    }
}

} // namespace KTV
