#include "design/lsmcrown/Nnls.h"

#include "services/Pending.h"

namespace KTV
{

void nnls(double*, int*, int*, int*, double*, double*, double*, double*, double*, int*, int*)
{
    KTV_PENDING();
}

void nnls_(double*, int*, int*, int*, double*, double*, double*, double*, double*, int*, int*)
{
    KTV_PENDING();
}

} // namespace KTV
