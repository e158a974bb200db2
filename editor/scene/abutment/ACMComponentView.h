#pragma once
// The view of one anatomical crown of an arch, coloured by its neighbour code and display flags.

#include "editor/scene/views/ActorComponentView.h"
#include "services/Color.h"

#include <map>

class vtkPolyDataMapper;

namespace brandel
{

class ACMComponent;

// Fixed colours of the anatomical crown views, each named "Color".
extern const Color acmHiddenColor;
extern const Color acmNeighbourColor;
extern const Color acmRestorationColor;
extern const Color acmTranslucentColor;
extern const Color acmMarkedColor;
extern const Color acmOtherColor;

class ACMComponentView : public ActorComponentView
{
public:
    // The table maps a tooth number to its neighbour code (may be null); the flags are the
    // combined-arch view's display flags (may be null: every flag counts as set).
    ACMComponentView(Component* component, const std::string& name, const std::map<int, int>* neighbourTable,
                     const bool* displayFlags);
    ~ACMComponentView() override;

    void updateColor() override;
    void updateGeometry() override;
    void setColor(const Color& color) override;
    void setColor(double red, double green, double blue, double alpha) override;
    // The stored colour, not the actor's.
    Color getColor() override;
    // Actor opacity = this value times the alpha of the current colour.
    void setOpacity(double opacity) override;
    double getOpacity() override;

    int getNeighbourCode() const { return m_neighbourCode; }

    // The colour of tooth t with the code and the flags (null: every flag set).
    static Color colorFor(int toothNumber, int neighbourCode, const bool* displayFlags);

private:
    int m_neighbourCode = 0;
    double m_opacity = 1.0;
    const bool* m_displayFlags = nullptr;
    ACMComponent* m_crown = nullptr;
    vtkPolyDataMapper* m_crownMapper = nullptr;
    Color m_color{0, 0, 0, 0, "Color"};
};

} // namespace brandel
