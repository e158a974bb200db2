#include "plugin/PelkoConusAbutmentEditor.h"

#include "services/Pending.h"

namespace pelko
{

PelkoConusAbutmentEditor::PelkoConusAbutmentEditor(QWidget* parent, QObject*) : PelkoEditInterface(parent)
{
    KTV_PENDING();
}

PelkoConusAbutmentEditor::~PelkoConusAbutmentEditor() = default;

} // namespace pelko
