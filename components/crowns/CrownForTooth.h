#pragma once
// Creation of the crown component of a tooth by its type.

#include "editor/base/CaseId.h"

#include <string>

namespace KTV
{

class CrownComp;

// Molar, first maxillary bicuspid, bicuspid or anterior crown with the mesh resolution set; null
// when it cannot be built. Broadcasts "LoadingCrownCompFactory" first.
CrownComp* createCrownForTooth(const brandel::CaseId& caseId, int tooth, const std::string& name);
// The crown model's mesh resolution from "*CrownMesh*" (16 vertical, 60 horizontal when missing).
void configureCrownMesh(CrownComp* crown);

} // namespace KTV
