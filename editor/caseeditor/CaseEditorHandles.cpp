// The case editor's handle factories, handle sets and export view lists.

#include "editor/caseeditor/CaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

void CaseEditor::createScrewAccessHandles(SceneManager*, KTV::SRCrownComp*)
{
    KTV_PENDING();
}

void CaseEditor::createArchCurveHandles(SceneManager*, ArchComponent*, ArchComponent*, ComponentView*,
                                        const std::string&, const double*, const Color&, const Color&)
{
    KTV_PENDING();
}

ArchPlaneWidget* CaseEditor::createArchPlaneWidget(SceneManager*, ArchComponent*, ComponentView*,
                                                   const std::string&, const double*, const Color&,
                                                   const Color&)
{
    return KTV_PENDING();
}

ContactAreaWidget* CaseEditor::createContactAreaWidget(SceneManager*, KTV::CrownComp*, const std::string&,
                                                       const double*, const Color&, const Color&)
{
    return KTV_PENDING();
}

void CaseEditor::refreshToothUnit(int)
{
    KTV_PENDING();
}

void CaseEditor::createAbutmentHandles(SceneManager*, KTV::AbutmentComp*)
{
    KTV_PENDING();
}

void CaseEditor::createHealingAbutmentHandles(SceneManager*, KTV::AbutmentComp*)
{
    KTV_PENDING();
}

void CaseEditor::createBaseHandles(SceneManager*, KTV::AbutmentComp*)
{
    KTV_PENDING();
}

void CaseEditor::createSRCAbutmentHandles(SceneManager*, KTV::SRCrownComp*)
{
    KTV_PENDING();
}

void CaseEditor::createMorphPointHandle(SceneManager*, KTV::CrownComp*, int, bool)
{
    KTV_PENDING();
}

std::string CaseEditor::morphPointHandleName(SceneManager*, KTV::CrownComp*, int)
{
    return KTV_PENDING();
}

void CaseEditor::syncMorphPointHandles(SceneManager*, KTV::CrownComp*)
{
    KTV_PENDING();
}

void CaseEditor::createCrownHandles(SceneManager*, KTV::CrownComp*)
{
    KTV_PENDING();
}

void CaseEditor::createArchHandles(SceneManager*, CombinedArchComponentView*, CombinedArchComponent*)
{
    KTV_PENDING();
}

void CaseEditor::createMarginHandles(SceneManager*, KTV::AbutmentComp*)
{
    KTV_PENDING();
}

} // namespace brandel
