#include "editor/caseeditor/QuorvaneCaseEditor.h"

#include "export/writers/QuorvaneExportManager.h"
#include "services/Pending.h"

namespace brandel
{

QuorvaneCaseEditor::QuorvaneCaseEditor(const std::string& name)
    : CaseEditor(name), m_displayState(std::make_unique<DisplayState>())
{
    KTV_PENDING();
}

QuorvaneCaseEditor::~QuorvaneCaseEditor()
{
    KTV_PENDING();
}

StatusPair QuorvaneCaseEditor::getProperty(const std::string&, boost::any&)
{
    return KTV_PENDING();
}

void QuorvaneCaseEditor::setProperty(const std::string&, boost::any)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::getComponentProperty(const std::string&, int, const std::string&, boost::any&)
{
    KTV_PENDING();
}

void QuorvaneCaseEditor::setComponentProperty(const std::string&, int, const std::string&, boost::any)
{
    KTV_PENDING();
}

} // namespace brandel
