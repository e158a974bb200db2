/*
 * Holds one crown's suspension flag and morphing option between save and restore, with the
 * destructor as the last restore.
 */
#include "design/lsmcrown/LSMCrownStateGuard.h"

#include "design/lsmcrown/LSMCrown.h"

namespace KTV
{

LSMCrownStateGuard::~LSMCrownStateGuard()
{
    restore();
}

void LSMCrownStateGuard::save(LSMCrown* crown)
{
    m_crown = crown;
    if (!crown)
        return;
    m_savedSuspended = crown->updatesSuspended;
    crown->updatesSuspended = false;
    m_savedOption = crown->morphingOn;
}

void LSMCrownStateGuard::restore()
{
    if (!m_crown)
        return;
    // Applied before the suspension flag is set again.
    m_crown->setUpdateOption(m_savedOption);
    if (m_savedSuspended)
        m_crown->updatesSuspended = true;
}

} // namespace KTV
