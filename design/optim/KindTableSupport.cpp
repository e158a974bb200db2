/*
 * Keeps a stored rotation continuous for the code that reads it back, copies one tooth's records
 * into its margin and abutment, and reports a missing part by exception.
 */
#include "design/optim/KindTableSupport.h"

#include "components/abutments/AbutmentComp.h"
#include "components/teeth/MarginComp.h"
#include "data/records/TransformParameters.h"
#include "design/models/Margin.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace KTV
{

void HexRotationAdapter::setRawValue(double x)
{
    m_record->setHexRotation(x);
    m_last = x;
    m_written = true;
}

double HexRotationAdapter::getRawValue()
{
    // Before the first write there is no turn to match, and a non-finite value would spoil the
    // rounding, so the stored angle is returned as it is.
    const double stored = m_record->getHexRotation();
    if (!m_written || !std::isfinite(m_last) || !std::isfinite(stored))
        return stored;
    // A last value of 725 stored as 5 gives round(720 / 360) = 2 turns and reads back as 725.
    return stored + 360.0 * std::round((m_last - stored) / 360.0);
}

void writeMarginAndAbutment(MarginComp* margin, AbutmentComp* abutment, const TransformParameters& transform,
                            const MarginParameters& marginRecord, const AbutmentParameters& abutmentRecord)
{
    if (margin)
    {
        margin->setUnitTransformParameters(transform);
        margin->setMarginParameters(marginRecord);
        // Comes after both setters so that the update meets the new records.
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
