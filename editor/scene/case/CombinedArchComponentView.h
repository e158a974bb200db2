#pragma once
// Owns the upper and the lower arch views and the display flags of the arch views; names itself
// "ArchView".

#include "editor/scene/views/ComponentView.h"

#include <array>

namespace brandel
{

class ArchComponentView;

class CombinedArchComponentView : public ComponentView
{
public:
    using DisplayFlags = std::array<bool, 16>;

    explicit CombinedArchComponentView(Component* component);
    ~CombinedArchComponentView() override;

    void update() override;
    void setVisible(bool visible) override;
    // The view's own flag.
    bool isVisible() override;

    // Adds the two arch views as its children.
    void addToScene(SceneManager* sceneManager);
    // The crown and connector views of both arches.
    void createCrownViews();
    const DisplayFlags& getDisplayFlags() const;
    // 0.5 when that arch view is missing.
    double getUpperOpacity() const;
    double getLowerOpacity() const;
    void setUpperOpacity(double opacity);
    void setLowerOpacity(double opacity);
    // Both arches.
    void setOpacity(double opacity);

private:
    bool m_visible = false;
    DisplayFlags m_displayFlags{true, true, true, true,  true,  true,  true,  true,
                                true, true, true, false, false, false, false, true};
    ArchComponentView* m_upperArchView = nullptr;
    ArchComponentView* m_lowerArchView = nullptr;
};

} // namespace brandel
