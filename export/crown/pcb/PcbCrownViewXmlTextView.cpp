/*
 * Forwards name and component to ExportTextView and routes each operation through KTV_PENDING().
 * The calls that answer with bool or int return what it yields, so their result does not depend on
 * the path, stream or type id passed in. The write helpers return nothing and put nothing on the
 * stream themselves.
 */
#include "export/crown/pcb/PcbCrownViewXmlTextView.h"

#include "services/Pending.h"

namespace KTV
{

PcbCrownViewXmlTextView::PcbCrownViewXmlTextView(const std::string& name, brandel::Component* component)
    : ExportTextView(name, component)
{
    KTV_PENDING();
}

PcbCrownViewXmlTextView::~PcbCrownViewXmlTextView() = default;

bool PcbCrownViewXmlTextView::definition(std::string)
{
    return KTV_PENDING();
}

bool PcbCrownViewXmlTextView::body(std::ostream&)
{
    return KTV_PENDING();
}

int PcbCrownViewXmlTextView::getTypeId() const
{
    return KTV_PENDING();
}

bool PcbCrownViewXmlTextView::isA(int) const
{
    return KTV_PENDING();
}

void PcbCrownViewXmlTextView::writeUnitAttributes(std::ostream&, int, int)
{
    KTV_PENDING();
}

void PcbCrownViewXmlTextView::writeModel(std::ostream&, const std::string&, const std::string&,
                                         const std::string&, const std::string&)
{
    KTV_PENDING();
}

void PcbCrownViewXmlTextView::writeMatrix(std::ostream&, const Transformer&)
{
    KTV_PENDING();
}

void PcbCrownViewXmlTextView::writeViewTransform(std::ostream&)
{
    KTV_PENDING();
}

} // namespace KTV
