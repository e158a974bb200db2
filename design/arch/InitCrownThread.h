#pragma once
// Loads the statistical crown of one tooth of an arch.

#include "services/Thread.h"

namespace KTV
{

class Arch;
class LSMCrown;

class InitCrownThread : public Thread
{
public:
    // Runs on a thread of its own once started.
    InitCrownThread(int toothNumber, Arch* arch);
    ~InitCrownThread() override;

    void run() override;

    LSMCrown* getCrown() const { return m_crown; }

private:
    int m_toothNumber = 0;
    Arch* m_arch = nullptr; // not owned
    LSMCrown* m_crown = nullptr;
};

} // namespace KTV
