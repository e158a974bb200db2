#include "plugin/PelkoColorEditor.h"

#include "services/Pending.h"

namespace pelko
{

PelkoColorEditor::PelkoColorEditor(int tooth) : m_toothNumber(tooth)
{
    KTV_PENDING();
}

PelkoColorEditor::~PelkoColorEditor() = default;

void PelkoColorEditor::addColorRow(QLayout*, std::string, std::string, QColor)
{
    KTV_PENDING();
}

void PelkoColorEditor::applyColor(std::string)
{
    KTV_PENDING();
}

void PelkoColorEditor::setRed(int)
{
    KTV_PENDING();
}

void PelkoColorEditor::setGreen(int)
{
    KTV_PENDING();
}

void PelkoColorEditor::setBlue(int)
{
    KTV_PENDING();
}

void PelkoColorEditor::pickColor()
{
    KTV_PENDING();
}

void PelkoColorEditor::colorPicked(QColor)
{
    KTV_PENDING();
}

} // namespace pelko
