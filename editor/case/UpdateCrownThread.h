#pragma once
// Updates one crown model of an arch, on a thread pool's worker.

#include "services/Thread.h"

namespace KTV
{

class LSMCrown;

class UpdateCrownThread : public Thread
{
public:
    // The crown model is not owned.
    explicit UpdateCrownThread(LSMCrown* crown);
    ~UpdateCrownThread() override;
    void run() override;

private:
    LSMCrown* m_crown;
};

} // namespace KTV
