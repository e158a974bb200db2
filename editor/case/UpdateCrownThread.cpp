#include "editor/case/UpdateCrownThread.h"

#include "services/Pending.h"

namespace KTV
{

UpdateCrownThread::UpdateCrownThread(LSMCrown* crown) : Thread(true), m_crown(crown) {}

UpdateCrownThread::~UpdateCrownThread()
{
    KTV_PENDING();
}

void UpdateCrownThread::run()
{
    KTV_PENDING();
}

} // namespace KTV
