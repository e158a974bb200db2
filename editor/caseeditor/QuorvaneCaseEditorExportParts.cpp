#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

std::vector<KTV::ToothPartComp*> QuorvaneCaseEditor::getExportableParts()
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::exportSpansBothArches()
{
    return KTV_PENDING();
}

void QuorvaneCaseEditor::sendExportToManager(StatusPair&, KTV::ExportData&)
{
    KTV_PENDING();
}

int QuorvaneCaseEditor::createLabPackage(int, int, KTV::ExportData*)
{
    return KTV_PENDING();
}

KTV::SRCrownComp* QuorvaneCaseEditor::findSRCrownByNumber(int)
{
    return KTV_PENDING();
}

KTV::AbutmentComp* QuorvaneCaseEditor::findAbutmentByNumber(int)
{
    return KTV_PENDING();
}

KTV::CementedCrownComp* QuorvaneCaseEditor::findCementedCrownByNumber(int)
{
    return KTV_PENDING();
}

std::vector<KTV::AbutmentComp*> QuorvaneCaseEditor::getConusAbutments()
{
    return KTV_PENDING();
}

std::vector<Export*> QuorvaneCaseEditor::collectExportViews()
{
    return KTV_PENDING();
}

QuorvaneCaseEditor::CaseType QuorvaneCaseEditor::getImageApprovalMode(int)
{
    return KTV_PENDING();
}

KTV::ConnectionPoolTypes QuorvaneCaseEditor::getBusinessDefaultPoolType()
{
    return KTV_PENDING();
}

KTV::ConnectionPoolTypes QuorvaneCaseEditor::getDesignDefaultPoolType()
{
    return KTV_PENDING();
}

} // namespace brandel
