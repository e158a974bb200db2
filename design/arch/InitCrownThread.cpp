#include "design/arch/InitCrownThread.h"

#include "services/Pending.h"

namespace KTV
{

InitCrownThread::InitCrownThread(int /*toothNumber*/, Arch* /*arch*/) : Thread(true)
{
    KTV_PENDING();
}

// The run reads this object, so the work stops before it goes.
InitCrownThread::~InitCrownThread()
{
    stop();
}

void InitCrownThread::run()
{
    KTV_PENDING();
}

} // namespace KTV
