/*
 * Applies one extent key from a property command to a crown's parameter record and then hands the
 * record to the crown's model. The anterior path writes the value straight into a field, while the
 * posterior path turns it into a new contact width and centre. Both first go through
 * parametricEntry(), which ends the work for an anatomical crown.
 */
#include "components/crowns/ToothTypeExtents.h"

#include "components/commands/UpdateExpressionCmd.h"
#include "components/crowns/CrownComp.h"
#include "design/models/Crown.h"

namespace KTV
{

namespace
{

// The command's key and value; false on an anatomical crown, whose keys the crown handles alone.
bool parametricEntry(CrownComp& crown, const UpdateExpressionCmd& command, std::string& key, double& value)
{
    if (crown.isAnatomical())
        return false;
    ToothPartComp::getParameterEntry(command, key, value);
    return true;
}

void toModel(CrownComp& crown)
{
    if (Crown* model = crown.getModel())
        model->setCrownParameters(crown.getAnatomicalCrownParameters());
}

} // namespace

void applyAnteriorExtentKey(CrownComp& crown, const UpdateExpressionCmd& command)
{
    std::string key;
    double value = 0.0;
    if (!parametricEntry(crown, command, key, value))
        return;
    CrownParameters& record = crown.getAnatomicalCrownParameters();
    if (key == "crown.facial_extent")
        record.setFacialExtent(value);
    else if (key == "crown.lingual_extent")
        record.setLingualExtent(value);
    else if (key == "facial_roundness")
        record.setFacialRoundness(value);
    else if (key == "top_cut")
        record.setTopCut(value);
    toModel(crown);
}

void applyPosteriorExtentKey(CrownComp& crown, const UpdateExpressionCmd& command)
{
    std::string key;
    double value = 0.0;
    if (!parametricEntry(crown, command, key, value))
        return;
    CrownParameters& record = crown.getAnatomicalCrownParameters();
    TransformParameters* transform = crown.getTransformParameters();
    const bool facial = key == "crown.facial_extent";
    if (transform && (facial || key == "crown.lingual_extent"))
    {
        // With width 10 and centre 1, facial is 4 and lingual 6. Setting facial to 5 gives d = 1,
        // width 11 and centre 0.5, so facial becomes 5 and lingual stays 6.
        const double width = record.getContactWidthFl();
        const double center = transform->getCenterFl();
        const double d = facial ? value - (width / 2.0 - center) : value - (width / 2.0 + center);
        record.setContactWidthFl(width + d);
        TransformParameters moved = *transform;
        moved.setCenterFl(facial ? center - d / 2.0 : center + d / 2.0);
        crown.setTransformParameters(moved);
    }
    // Also reached for other keys and without a transform; the model is then given the record with
    // its width unchanged.
    toModel(crown);
}

} // namespace KTV
