#include "plugin/PelkoCaseEditor.h"

#include "editor/bus/BrandelCommand.h"
#include "editor/case/CaseModel.h"
#include "services/Pending.h"

namespace pelko
{

PelkoCaseEditor* PelkoCaseEditor::s_currentEditor = nullptr;
std::string PelkoCaseEditor::s_editorName;

PelkoCaseEditor::PelkoCaseEditor(const std::string& name) : brandel::QuorvaneCaseEditor(name)
{
    KTV_PENDING();
}

PelkoCaseEditor::~PelkoCaseEditor()
{
    KTV_PENDING();
}

void PelkoCaseEditor::clearXmlCache()
{
    KTV_PENDING();
}

void PelkoCaseEditor::doOpenCase(int)
{
    KTV_PENDING();
}

void PelkoCaseEditor::doCloseCase(int)
{
    KTV_PENDING();
}

void PelkoCaseEditor::createSceneManager(const std::string&, QVTKOpenGLNativeWidget&)
{
    KTV_PENDING();
}

std::unique_ptr<brandel::CaseModel> PelkoCaseEditor::createCaseModel(int)
{
    return KTV_PENDING();
}

void PelkoCaseEditor::clearScenes(const std::vector<std::string>&)
{
    KTV_PENDING();
}

void PelkoCaseEditor::buildScenes(const std::vector<std::string>&)
{
    KTV_PENDING();
}

void PelkoCaseEditor::applyAnatomicalCrownDefault()
{
    KTV_PENDING();
}

void PelkoCaseEditor::send(brandel::BrandelCommand&, const std::string&)
{
    KTV_PENDING();
}

void PelkoCaseEditor::broadcast(brandel::BrandelCommand&)
{
    KTV_PENDING();
}

PelkoCaseEditor* PelkoCaseEditor::instance()
{
    return KTV_PENDING();
}

std::string PelkoCaseEditor::editorName()
{
    return KTV_PENDING();
}

} // namespace pelko
