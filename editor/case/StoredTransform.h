#pragma once
// The stored form of the case components' placements.

#include "data/design/TransformerDAO.h"
#include "data/design/TransformerDAOFactory.h"
#include "geometry/transforms/Transformer.h"
#include "geometry/transforms/XForm.h"

#include <memory>

namespace brandel
{

// True when all sixteen elements are exactly 0: a transform record that was never stored.
bool isAllZero(const KTV::Transformer& transform);
KTV::Transformer toTransformer(const KTV::XForm& transform);

// The transformer DAO of the default design pool; throws Exception("Can't access database.")
// when no pool serves it.
template <class Exception> std::unique_ptr<KTV::TransformerDAO> requireTransformerDao()
{
    std::unique_ptr<KTV::TransformerDAO> dao(KTV::TransformerDAOFactory::getDAO(""));
    if (!dao)
        throw Exception("Can't access database.");
    return dao;
}

} // namespace brandel
