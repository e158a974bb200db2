#include "design/arch/InitCrownThread.h"

#include "design/arch/Arch.h"
#include "design/lsmcrown/LSMCrown.h"

namespace KTV
{

InitCrownThread::InitCrownThread(int toothNumber, Arch* arch)
    : Thread(true), m_toothNumber(toothNumber), m_arch(arch)
{
}

// The run reads this object, so the work stops before it goes.
InitCrownThread::~InitCrownThread()
{
    stop();
}

void InitCrownThread::run()
{
    auto crown = std::make_unique<LSMCrown>(m_toothNumber, m_arch->modelMethod, 1, false);
    crown->setUpdateOption(false);
    crown->setShapeWeightA(50);
    crown->update();
    m_crown = crown.release();
}

} // namespace KTV
