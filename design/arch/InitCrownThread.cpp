#include "design/arch/InitCrownThread.h"

#include "services/Pending.h"

namespace KTV
{

InitCrownThread::InitCrownThread(int toothNumber, Arch* arch, bool threaded)
    : Thread(threaded), m_toothNumber(toothNumber), m_arch(arch)
{
    KTV_PENDING();
}

InitCrownThread::~InitCrownThread() = default;

void InitCrownThread::run()
{
    KTV_PENDING();
}

} // namespace KTV
