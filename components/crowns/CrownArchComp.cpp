/*
 * Loads a template arch of crown and margin records with a placement per position, and answers for
 * teeth by number. getIndex folds the 32 tooth numbers onto 28 slots, and scaling and measuring
 * reach the two shared arrays through it. The constructor fills the record slots, so they hold
 * valid objects before load is called. Scaled records are written back, so scaleTooth changes what
 * getNaturalExtents measures afterwards.
 */
#include "components/crowns/CrownArchComp.h"

#include "data/records/CrownParameters.h"
#include "data/records/MarginParameters.h"
#include "data/records/ToothUnitParameters.h"
#include "design/models/Crown.h"
#include "design/models/Margin.h"
#include "design/setup/CCrownObj.h"
#include "editor/bus/TypeIds.h"
#include "services/kernel/TransformFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace KTV
{

namespace
{

const char* const kClassNames[28] = {"Molar",    "Molar",    "Bicuspid", "Bicuspid", "Canine",   "Lateral",
                                     "Central",  "Central",  "Lateral",  "Canine",   "Bicuspid", "Bicuspid",
                                     "Molar",    "Molar",    "Molar",    "Molar",    "Bicuspid", "Bicuspid",
                                     "Canine",   "Lateral",  "Central",  "Central",  "Lateral",  "Canine",
                                     "Bicuspid", "Bicuspid", "Molar",    "Molar"};

// "<folder>/<nn>-<Class><ending>" of a position.
std::string templatePath(const std::string& folder, int position, const char* ending)
{
    // Positions leave out the third molars: 0 to 13 are teeth 2 to 15 and 14 to 27 are teeth 18 to
    // 31, so position 14 gives a file name that starts with 18-Molar.
    const int tooth = position < 14 ? position + 2 : position + 4;
    char name[32];
    std::snprintf(name, sizeof(name), "%02d-%s%s", tooth, kClassNames[position], ending);
    return folder + "/" + name;
}

} // namespace

CrownArchComp::CrownArchComp(const std::string& name, const brandel::CaseId& caseId, int tooth)
    : brandel::ZPRComponent(name, caseId, tooth, nullptr),
      m_logger(std::make_shared<Logger>("morvane.zpr.components.crownarchcomp"))
{
    for (auto& parameters : m_parameters)
        parameters = new ToothUnitParameters();
}

CrownArchComp::~CrownArchComp()
{
    for (auto* parameters : m_parameters)
        delete parameters;
}

int CrownArchComp::getTypeId() const
{
    return TypeIds::CrownArchComp;
}

bool CrownArchComp::isA(int typeId) const
{
    return typeId == TypeIds::CrownArchComp || brandel::ZPRComponent::isA(typeId);
}

int CrownArchComp::getId() const
{
    return getToothNumber();
}

bool CrownArchComp::load(const std::string& folder)
{
    int position = 0;
    try
    {
        for (; position < 28; ++position)
        {
            Matrix<double> a(4, 4);
            Matrix<double> b(4, 4);
            if (!readTransformFile(templatePath(folder, position, ".tfm"), a) ||
                !readTransformFile(templatePath(folder, position, ".stm"), b))
                throw std::runtime_error("Cannot read a transform file");
            // The placement is stored before the parameter file is opened, so a position that
            // fails at its parameter file still has the new placement.
            m_transforms[position] = XForm(a) * XForm(b);
            std::ifstream in(templatePath(folder, position, ".prm"));
            if (!in)
                throw std::runtime_error("Cannot read a parameter file");
            m_parameters[position]->readCrownAndMargin(in);
        }
    }
    catch (const std::exception& e)
    {
        // The failed position keeps no half-read records; the pointer stays valid.
        delete m_parameters[position];
        // Positions before this one keep what was just loaded, so after a false return the arch
        // can be part new and part old.
        m_parameters[position] = new ToothUnitParameters();
        m_logger->info(std::string("CrownArchComp::load, ") + e.what());
        return false;
    }
    return true;
}

void CrownArchComp::scaleTooth(int tooth, CrownParameters& crown, MarginParameters& margin, double f1,
                               double f2, double f3)
{
    ToothUnitParameters& stored = *m_parameters[getIndex(tooth)];
    // The caller's records are overwritten from the stored ones, so their incoming values do not
    // matter. As the result is stored back, calls compound: a factor of 1.1 given twice scales by
    // 1.21.
    crown.assign(stored.crownParameters);
    margin.assign(stored.marginParameters);
    crown.scaleSecondGroup(f1);
    crown.scaleFirstGroup(f2);
    crown.scaleThirdGroup(f3);
    margin.scaleWidthFl(f1);
    margin.scaleWidthMd(f3);
    if (crown != stored.crownParameters)
    {
        stored.crownParameters.assign(crown);
        stored.setModified(true);
    }
    if (margin != stored.marginParameters)
    {
        stored.marginParameters.assign(margin);
        stored.setModified(true);
    }
}

Triplet CrownArchComp::getNaturalExtents(int first, int count) const
{
    if (count < 1)
        return Triplet(0.0, 0.0, 0.0);
    Transformer middle;
    // Integer division takes the lower of two middle teeth: first 7 and count 4 give 17 / 2 = 8.
    // The inverse of its placement brings the run into that tooth's frame, so the box follows the
    // tooth's axes and not the arch's.
    getPlacement((2 * first + count - 1) / 2).toTransformer(middle);
    middle.invert();
    const XForm toMiddle(middle);
    Point3 lo, hi;
    bool empty = true;
    for (int tooth = first; tooth < first + count; ++tooth)
    {
        const int position = getIndex(tooth);
        const int slot = position % 14;
        const ToothUnitParameters& stored = *m_parameters[static_cast<std::size_t>(position)];
        // Slots 4 to 9 of either arch run from canine to canine; the flag is true for the
        // bicuspids and molars outside them.
        CCrownObj crown(50, slot < 4 || slot > 9, false, false);
        crown.getCrownModel()->setCrownParameters(stored.crownParameters);
        crown.getCrownModel()->marginParameters = stored.marginParameters;
        crown.getMarginModel()->parameters = stored.marginParameters;
        const XForm placement = toMiddle * getPlacement(tooth);
        crown.load(1, nullptr, &placement);
        for (const Point3& p : crown.points)
        {
            if (empty)
            {
                lo = hi = p;
                empty = false;
                continue;
            }
            lo = Point3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
            hi = Point3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
        }
    }
    // Corners 0, 1, 3 and 7 of the box differ from corner 0 along x, y and z only.
    return Triplet(hi.x - lo.x, hi.y - lo.y, hi.z - lo.z);
}

int CrownArchComp::getIndex(int tooth)
{
    // A third molar shares its neighbour's slot: 1 and 2 give 0, 15 and 16 give 13, 17 and 18 give
    // 14, 31 and 32 give 27.
    if (tooth >= 1 && tooth <= 16)
        return tooth == 1 ? 0 : (tooth == 16 ? 13 : tooth - 2);
    if (tooth >= 17 && tooth <= 32)
        return tooth == 17 ? 14 : (tooth == 32 ? 27 : tooth - 4);
    throw std::runtime_error("CrownArchComp::getIndex - wrong tooth number");
}

} // namespace KTV
