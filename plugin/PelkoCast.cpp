#include "plugin/PelkoCast.h"

#include "services/Pending.h"

namespace pelko
{

brandel::CastComponent* createCastComponent(brandel::Component*, int, int, const std::string&)
{
    return KTV_PENDING();
}

PelkoCast::PelkoCast(int kind, int datafile, PelkoCase* caseSession)
    : m_kind(kind), m_datafile(datafile), m_case(caseSession)
{
    KTV_PENDING();
}

PelkoCast::~PelkoCast() = default;

int PelkoCast::kind() const
{
    return KTV_PENDING();
}

std::string PelkoCast::viewName() const
{
    return KTV_PENDING();
}

QString PelkoCast::filePath() const
{
    return KTV_PENDING();
}

void PelkoCast::setTranslucency(int)
{
    KTV_PENDING();
}

void PelkoCast::setVisibility(bool)
{
    KTV_PENDING();
}

void PelkoCast::setColor(QColor)
{
    KTV_PENDING();
}

void PelkoCast::datafileRequestCompleted(uint, uint, QString)
{
    KTV_PENDING();
}

} // namespace pelko
