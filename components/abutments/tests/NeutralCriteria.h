#pragma once
// Neutral rows for the inspection items a test reads (test helper).

#include "data/inspection/InspectionCriteria.h"

#include <stdexcept>

namespace KTV::test
{

// The process-wide criteria table loads once, by whichever test of the program asks first: every
// item below items without a row gets a neutral one (bounds 100).
inline void giveEveryItemACriterion(int items)
{
    InspectionCriteria* criteria = nullptr;
    try
    {
        criteria = InspectionCriteria::instance();
    }
    catch (const std::runtime_error&)
    {
        criteria = InspectionCriteria::instance();
    }
    for (int item = 0; item < items; ++item)
        if (criteria->getCriteria(item).empty())
        {
            InspectionCriterion row;
            row.item = item;
            row.toothType = "Default";
            row.applyCond = "Default";
            row.upperBoundF1 = 100.0;
            row.upperBoundI1 = 100;
            criteria->addCriterion(row);
        }
}

} // namespace KTV::test
