/*
 * Holds the explicit instantiations that the header's extern template declarations refer to.
 */
#include "kvtfields/IScalarField.h"

namespace kvt {

template class IScalarField<2>;
template class IScalarField<3>;

} // namespace kvt
