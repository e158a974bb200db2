#pragma once
// One jaw excursion of the virtual articulator: its steps, the upper cast's transform per step and
// the contacts of casts and crowns recorded step after step.

#include "design/occlusion/ArticulatorObstruction.h"
#include "design/occlusion/ContactList.h"
#include "design/occlusion/ExcursionStep.h"
#include "design/occlusion/StepContacts.h"
#include "geometry/transforms/XForm.h"

#include <vector>

namespace KTV
{

struct Excursion
{
    // Steps by type: 0 one rest step; 1, 2, 3 seven steps along p, q or both; 4 none.
    void buildSteps();
    // Empties the four contact-list families and stepContacts.
    void resetContacts();
    void initContacts(int upperVertexCount, int lowerVertexCount, const ObstructionList& upperObstructions,
                      const ObstructionList& lowerObstructions);
    void getCastScalars(bool lower, std::vector<double>& scalars, unsigned step) const;
    // Indices of every entry with that id, upper crowns first; vertexCount -1 when none.
    std::vector<int> getObstructionContacts(int id, int& vertexCount) const;
    void getCrownScalars(int tooth, std::vector<double>& scalars, unsigned step) const;

    int type = 0; // 0 "centr", 1 "left", 2 "right", 3 "protr", 4 "all"
    std::vector<ExcursionStep> steps;
    std::vector<XForm> stepTransforms;
    std::vector<ContactList> upperCastContacts;
    std::vector<ContactList> lowerCastContacts;
    std::vector<ContactList> lowerCrownContacts;
    std::vector<ContactList> upperCrownContacts;
    std::vector<StepContacts> stepContacts;
    int currentStep = 0;
};

} // namespace KTV
