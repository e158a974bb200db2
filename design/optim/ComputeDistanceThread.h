#pragma once
// Distance worker of the arch optimiser: measures one bucket of arch samples against their casts.

#include "services/Thread.h"

#include <vector>

namespace KTV
{
struct ArchSample;
}

// Forked per evaluation and joined before the penalties are summed; the bucket belongs to the
// evaluation.
class ComputeDistanceThread : public KTV::Thread
{
public:
    ComputeDistanceThread(std::vector<KTV::ArchSample>* bucket, bool fullMode);
    ~ComputeDistanceThread() override;

    void run() override;

private:
    std::vector<KTV::ArchSample>* _bucket = nullptr;
    bool _fullMode = false;
};
