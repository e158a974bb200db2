#pragma once
// Groups the per-tooth crown and connector views of one arch; draws nothing itself.

#include "editor/scene/views/ComponentView.h"

#include <map>
#include <string>

namespace brandel
{

class ArchComponent;

class ArchComponentView : public ComponentView
{
public:
    ArchComponentView(Component* component, const std::string& name);
    ~ArchComponentView() override;

    // Recomputes the arch model.
    void update() override;
    // The flag goes to every child view, then to the view's own prop.
    void setVisible(bool visible) override;

    // One connector view per pair of neighbouring crowns, named the prefix and the index.
    void addConnectorViews(const std::string& prefix);
    // One anatomical crown view per crown of the arch model, named the prefix and the index;
    // the table maps a tooth number to its neighbour code (may be null), the flags are the
    // combined-arch view's display flags (may be null).
    void addCrownViews(const std::string& prefix, const std::map<int, int>* neighbourTable,
                       const bool* displayFlags);
    // Stores the opacity and sets it on every child actor view.
    void setOpacity(double opacity);
    double getOpacity() const { return m_opacity; }
    ArchComponent* getArch() const { return m_arch; }

private:
    ArchComponent* m_arch = nullptr;
    double m_opacity = 1.0;
};

} // namespace brandel
