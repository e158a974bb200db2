#include "editor/scene/QuorvaneSelection.h"

#include "services/Pending.h"

namespace brandel
{

QuorvaneSelection::QuorvaneSelection(const std::string& name, SceneManager* sceneManager)
    : BrandelObject(name), m_sceneManager(sceneManager)
{
}

QuorvaneSelection::~QuorvaneSelection() = default;

bool QuorvaneSelection::isEmpty() const
{
    return KTV_PENDING();
}

bool QuorvaneSelection::contains(const ComponentView*) const
{
    return KTV_PENDING();
}

bool QuorvaneSelection::contains(const std::string&) const
{
    return KTV_PENDING();
}

void QuorvaneSelection::add(ComponentView*)
{
    KTV_PENDING();
}

void QuorvaneSelection::add(const std::string&)
{
    KTV_PENDING();
}

void QuorvaneSelection::remove(const ComponentView*)
{
    KTV_PENDING();
}

void QuorvaneSelection::remove(const std::string&)
{
    KTV_PENDING();
}

void QuorvaneSelection::clear()
{
    KTV_PENDING();
}

} // namespace brandel
