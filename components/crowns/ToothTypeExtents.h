#pragma once
// The crown extent keys of the tooth-type crowns, applied after the crown's own key handling.

#include <string>

namespace KTV
{

class CrownComp;
class UpdateExpressionCmd;

// Anterior crowns: "crown.facial_extent", "crown.lingual_extent", "facial_roundness" and "top_cut"
// set the record's field. Posterior crowns keep the extents implicit in the contact width W and the
// facial-lingual centre C of the unit's crown transform (facial W / 2 - C, lingual W / 2 + C): an
// extent key moves that side only, then the crown applies its transform. Either way the model then
// takes the record. Nothing happens on an anatomical crown.
void applyAnteriorExtentKey(CrownComp& crown, const UpdateExpressionCmd& command);
void applyPosteriorExtentKey(CrownComp& crown, const UpdateExpressionCmd& command);

} // namespace KTV
