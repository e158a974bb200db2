/*
 * Recognises an all-zero stored matrix by exact comparison, and wraps XForm's out-parameter
 * conversion so that callers get a value.
 */
#include "editor/case/StoredTransform.h"

namespace brandel
{

bool isAllZero(const KTV::Transformer& transform)
{
    for (double value : transform.m)
        if (value != 0.0)
            return false;
    return true;
}

KTV::Transformer toTransformer(const KTV::XForm& transform)
{
    KTV::Transformer result;
    transform.toTransformer(result);
    return result;
}

} // namespace brandel
