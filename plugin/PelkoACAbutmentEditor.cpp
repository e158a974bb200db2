#include "plugin/PelkoACAbutmentEditor.h"

#include "services/Pending.h"

namespace pelko
{

PelkoACAbutmentEditor::PelkoACAbutmentEditor(QWidget* parent, QObject*) : PelkoEditInterface(parent)
{
    KTV_PENDING();
}

PelkoACAbutmentEditor::~PelkoACAbutmentEditor() = default;

void PelkoACAbutmentEditor::setEpsTabVisible(bool)
{
    KTV_PENDING();
}

} // namespace pelko
