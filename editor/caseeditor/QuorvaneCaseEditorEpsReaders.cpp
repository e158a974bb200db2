#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "services/Pending.h"

namespace brandel
{

double QuorvaneCaseEditor::getEpsWidthFacial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getEpsWidthLingual(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getEpsWidthMesial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getEpsWidthDistal(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getEpsHeightFacial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getEpsHeightLingual(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getEpsHeightMesial(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getEpsHeightDistal(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getEpsStartHeight(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getEpsFilletRadius(int)
{
    return KTV_PENDING();
}

double QuorvaneCaseEditor::getEpsStyle(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getEpsFacial(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getEpsLingual(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getEpsMesial(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getEpsDistal(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getEpsSyncAll(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getEpsSnapToKo(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getSecondLeadIn(int)
{
    return KTV_PENDING();
}

bool QuorvaneCaseEditor::getEpsForced(int)
{
    return KTV_PENDING();
}

} // namespace brandel
