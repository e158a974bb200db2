/*
 * Shows one crown of an arch in a colour derived from its tooth number, neighbour code and display
 * flags. The code is fixed in the constructor, while the flags are read again through the kept
 * pointer at each updateColor(), so their array must outlive the view. Actor opacity is the set
 * opacity times the colour's alpha; both setters recompute it, so they may come in either order.
 */
#include "editor/scene/abutment/ACMComponentView.h"

#include "editor/case/ACMComponent.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>

namespace brandel
{

const Color acmHiddenColor(0.75, 0.75, 0.75, 0.0, "Color");
const Color acmNeighbourColor(0.9, 0.9, 0.9, 1.0, "Color");
const Color acmRestorationColor(0.95, 0.9, 0.7, 1.0, "Color");
const Color acmTranslucentColor(0.75, 0.75, 0.75, 0.2, "Color");
const Color acmMarkedColor(0.85, 0.65, 0.125, 1.0, "Color");
const Color acmOtherColor(0.9, 0.1, 0.1, 1.0, "Color");

namespace
{

// A tooth missing from the table reads the same as one stored with 0.
int codeOf(const std::map<int, int>& table, int tooth)
{
    auto entry = table.find(tooth);
    return entry == table.end() ? 0 : entry->second;
}

} // namespace

// Flags are tested for jaw, front or back teeth, side and code, and one cleared flag among them
// hides the crown. Tooth 8 with code 2 needs flags 0, 2, 4 and 7 to get the restoration colour.
// Indexes run up to 9, so a non-null array needs at least ten entries.
Color ACMComponentView::colorFor(int t, int code, const bool* f)
{
    auto flag = [f](int index) { return !f || f[index]; };
    const bool jaw = t > 16 ? flag(1) : flag(0);
    const bool anterior = (t >= 6 && t <= 11) || (t >= 22 && t <= 27);
    const bool kind = anterior ? flag(2) : flag(3);
    if (!jaw || !kind)
        return acmHiddenColor;
    const bool side = (t >= 9 && t <= 24) ? flag(5) : flag(4);
    if (!side)
        return acmHiddenColor;
    switch (code)
    {
    case 0:
        return flag(9) ? acmNeighbourColor : acmHiddenColor;
    case 1:
        return flag(8) ? acmNeighbourColor : acmHiddenColor;
    case 2:
    case 3:
        return flag(7) ? acmRestorationColor : acmHiddenColor;
    case 4:
        return flag(9) ? acmTranslucentColor : acmHiddenColor;
    case 100:
        return flag(6) ? acmMarkedColor : acmHiddenColor;
    default:
        return flag(9) ? acmOtherColor : acmHiddenColor;
    }
}

ACMComponentView::ACMComponentView(Component* component, const std::string& name,
                                   const std::map<int, int>* neighbourTable, const bool* displayFlags)
    : ActorComponentView(component, name), m_displayFlags(displayFlags),
      m_crown(dynamic_cast<ACMComponent*>(component)), m_crownMapper(vtkPolyDataMapper::New())
{
    vtkActor::SafeDownCast(getProp())->SetMapper(m_crownMapper);
    const int t = component ? component->getToothNumber() : 0;
    if (!neighbourTable)
    {
        m_neighbourCode = 1;
    }
    else
    {
        m_neighbourCode = codeOf(*neighbourTable, t);
        if (m_neighbourCode == 0)
        {
            // A gap beside a restored or marked position shows as a neighbour; never across the jaws.
            const int below = codeOf(*neighbourTable, t - 1);
            const int above = codeOf(*neighbourTable, t + 1);
            // With code 2 at tooth 5 and none at 6, tooth 6 gets code 1. Tooth 17 ignores 16 and
            // 16 ignores 17, as they lie in different jaws.
            if (below != 0 && below != 1 && t >= 2 && t <= 32 && t != 17)
                m_neighbourCode = 1;
            else if (above != 0 && above != 1 && t >= 1 && t <= 31 && t != 16)
                m_neighbourCode = 1;
        }
    }
    setColor(colorFor(t, m_neighbourCode, m_displayFlags));
}

ACMComponentView::~ACMComponentView()
{
    // Gives up the reference from New(); the actor holds its own.
    m_crownMapper->Delete();
}

void ACMComponentView::updateColor()
{
    setColor(
        colorFor(getComponent() ? getComponent()->getToothNumber() : 0, m_neighbourCode, m_displayFlags));
}

void ACMComponentView::updateGeometry()
{
    // The pointer is null when the component is not an ACMComponent; the mapper then gets no
    // input.
    if (m_crown)
        m_crownMapper->SetInputData(m_crown->getOutput());
}

void ACMComponentView::setColor(const Color& color)
{
    setColor(color.red(), color.green(), color.blue(), color.alpha());
}

void ACMComponentView::setColor(double red, double green, double blue, double alpha)
{
    ActorComponentView::setColor(red, green, blue, alpha);
    m_color = Color(red, green, blue, alpha, "Color");
    // Written after the base call so that the product stands: opacity 0.5 with alpha 0.2 gives
    // 0.1, and alpha 0 keeps the crown invisible at whatever opacity is set.
    vtkActor::SafeDownCast(getProp())->GetProperty()->SetOpacity(m_opacity * alpha);
}

Color ACMComponentView::getColor()
{
    return m_color;
}

void ACMComponentView::setOpacity(double opacity)
{
    m_opacity = opacity;
    vtkActor::SafeDownCast(getProp())->GetProperty()->SetOpacity(opacity * m_color.alpha());
}

double ACMComponentView::getOpacity()
{
    return m_opacity;
}

} // namespace brandel
