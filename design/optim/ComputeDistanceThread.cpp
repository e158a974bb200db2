#include "design/optim/ComputeDistanceThread.h"

#include "design/optim/ArchSample.h"
#include "services/Pending.h"

ComputeDistanceThread::ComputeDistanceThread(std::vector<KTV::ArchSample>* bucket, bool fullMode)
    : KTV::Thread(true), _bucket(bucket), _fullMode(fullMode)
{
}

ComputeDistanceThread::~ComputeDistanceThread() = default;

void ComputeDistanceThread::run()
{
    KTV_PENDING();
}
