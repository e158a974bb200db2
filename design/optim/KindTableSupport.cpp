#include "design/optim/KindTableSupport.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "design/models/Margin.h"

#include <cstdio>
#include <stdexcept>

namespace KTV
{

void writeMarginAndAbutment(MarginComp* margin, AbutmentComp* abutment, const TransformParameters& transform,
                            const MarginParameters& marginRecord, const AbutmentParameters& abutmentRecord)
{
    if (margin)
    {
        margin->setUnitTransformParameters(transform);
        margin->setMarginParameters(marginRecord);
        if (Margin* model = margin->getMarginModel())
            model->update();
    }
    if (abutment)
    {
        abutment->setTransformParameters(transform);
        abutment->setAbutmentParameters(abutmentRecord);
    }
}

void throwMissingPart(const std::string& optimizer, const std::string& part, int tooth)
{
    char text[1024];
    std::snprintf(text, sizeof text,
                  "%s::GetComponent: could not acquire the requested %s component for tooth %d",
                  optimizer.c_str(), part.c_str(), tooth);
    throw std::runtime_error(text);
}

} // namespace KTV
