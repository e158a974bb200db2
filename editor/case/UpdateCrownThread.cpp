#include "editor/case/UpdateCrownThread.h"

#include "design/lsmcrown/LSMCrown.h"

namespace KTV
{

UpdateCrownThread::UpdateCrownThread(LSMCrown* crown) : Thread(true), m_crown(crown) {}

// The run reads this object, so the work stops before it goes.
UpdateCrownThread::~UpdateCrownThread()
{
    stop();
}

void UpdateCrownThread::run()
{
    m_crown->update();
}

} // namespace KTV
