// The IGES entity records: parameter data of each entity type.

#include "export/iges/CEntityCopiousData106.h"
#include "export/iges/CEntityIgesPassPD.h"
#include "export/iges/CEntityProperty406.h"
#include "export/iges/CEntityRBCurve126.h"
#include "export/iges/CEntityRBSurf128.h"
#include "export/iges/CEntityTransMtx124.h"
#include "export/iges/IgesDirectoryEntry.h"
#include "export/iges/IgesParameter.h"

#include <atomic>
#include <cmath>
#include <exception>

namespace KTV
{

namespace
{
// Selects which of the node's two parameter writers writeEntity calls.
enum class ParameterData
{
    Numeric,
    WithText
};

// Parameter data, then the directory entry; a pending matrix is resolved first when asked.
// An entity that cannot be written (a matrix entity with too few parameters) gives -100.
int writeEntity(IgesNode& node, std::string& directory, int& directorySequence, std::string& parameters,
                int& parameterSequence, bool resolveMatrix, ParameterData data)
{
    try
    {
        // A matrixPointer of -1 marks a placement that has no matrix entity yet. Resolving it
        // receives both sections and both counters, so it has to run before this node takes its
        // own positions from them.
        if (resolveMatrix && node.matrixPointer == -1 &&
            node.resolveTransformMatrix(directory, directorySequence, parameters, parameterSequence) != 0)
            return -100;
        // Both positions are recorded before writing, since the calls below receive the counters
        // by reference and can advance them.
        node.parameterPointer = parameterSequence;
        node.sequenceNumber = directorySequence;
        node.lineCount = 0;
        // Parameter data come before the directory entry because an IGES directory entry states
        // how many parameter lines its entity has.
        const int written = data == ParameterData::WithText
                                ? node.writeParameterDataWithText(parameters, parameterSequence)
                                : node.writeParameterData(parameters, parameterSequence);
        // The sections may already hold part of the entity at this point; IgesFile::write drops
        // them all when it sees -100.
        if (written != 0 || node.writeDirectoryEntry(directory, directorySequence) != 0)
            return -100;
        return 0;
    }
    catch (const std::exception&)
    {
        // Exceptions derived from std::exception become the same -100, so callers have one failure
        // value to test.
        return -100;
    }
}

// Appends parameters in order without walking the list for each one.
class ParameterAppender
{
public:
    // The list head is held by reference, so the first parameter added to an empty list becomes
    // the node's own head.
    explicit ParameterAppender(IgesParameter*& list) : m_list(list), m_tail(list)
    {
        // Finds the end of a list that already has entries; on an empty list the tail stays null.
        while (m_tail && m_tail->next)
            m_tail = m_tail->next;
    }
    void integer(int value) { add(value, 'd'); }
    void real(double value) { add(value, 'r'); }

private:
    // Both kinds share one double field, which holds any 32-bit int exactly; kind records whether
    // the value was given as an integer ('d') or a real ('r').
    void add(double value, char kind)
    {
        auto* parameter = new IgesParameter;
        parameter->value = value;
        parameter->kind = kind;
        (m_tail ? m_tail->next : m_list) = parameter;
        // Keeping the tail current makes each append constant time, which matters for curves with
        // many knots and points.
        m_tail = parameter;
    }
    IgesParameter*& m_list;
    IgesParameter* m_tail;
};

// Deletes from the head, saving next before each delete, and leaves the head null so that the list
// can be filled again.
void clearParameters(IgesNode& node)
{
    while (node.parameters)
    {
        IgesParameter* next = node.parameters->next;
        delete node.parameters;
        node.parameters = next;
    }
}

template <typename Entity> int nextSubscript()
{
    // Each entity type instantiates its own counter: two curves and then one matrix get 1, 2 and
    // 1. The atomic increment keeps numbers distinct when entities are constructed on several
    // threads.
    static std::atomic<int> count{0};
    return ++count;
}
} // namespace

CEntityCopiousData106::CEntityCopiousData106()
{
    entityType = 106;
    form = 63;
    subscript = nextSubscript<CEntityCopiousData106>();
}

CEntityCopiousData106::~CEntityCopiousData106() = default;

int CEntityCopiousData106::write(std::string& directory, int& directorySequence, std::string& parameters,
                                 int& parameterSequence)
{
    return writeEntity(*this, directory, directorySequence, parameters, parameterSequence, true,
                       ParameterData::Numeric);
}

CEntityIgesPassPD::CEntityIgesPassPD()
{
    // IgesFile::write tests this flag, so a pass-through entity is written even if its type is
    // 124.
    passThrough = 1;
    subscript = nextSubscript<CEntityIgesPassPD>();
}

CEntityIgesPassPD::~CEntityIgesPassPD() = default;

int CEntityIgesPassPD::write(std::string& directory, int& directorySequence, std::string& parameters,
                             int& parameterSequence)
{
    return writeEntity(*this, directory, directorySequence, parameters, parameterSequence, false,
                       ParameterData::WithText);
}

CEntityProperty406::CEntityProperty406()
{
    entityType = 406;
    subscript = nextSubscript<CEntityProperty406>();
}

CEntityProperty406::~CEntityProperty406() = default;

int CEntityProperty406::write(std::string& directory, int& directorySequence, std::string& parameters,
                              int& parameterSequence)
{
    // The form is read at write time, so it may be set at any point between construction and
    // writing.
    const bool withText = form == 3 || form == 15;
    return writeEntity(*this, directory, directorySequence, parameters, parameterSequence, false,
                       withText ? ParameterData::WithText : ParameterData::Numeric);
}

CEntityRBCurve126::CEntityRBCurve126()
{
    entityType = 126;
    subscript = nextSubscript<CEntityRBCurve126>();
}

CEntityRBCurve126::~CEntityRBCurve126() = default;

int CEntityRBCurve126::write(std::string& directory, int& directorySequence, std::string& parameters,
                             int& parameterSequence)
{
    return writeEntity(*this, directory, directorySequence, parameters, parameterSequence, true,
                       ParameterData::Numeric);
}

int CEntityRBCurve126::setData(int degree, bool closed, bool periodic, bool polynomial, bool planar,
                               const double* normal, double startParameter, double endParameter,
                               int controlPointCount, const double* controlPoints, const double* weights,
                               const double* knots, const double* rotation, const double* translation,
                               const IgesDirectoryEntry* directoryTemplate)
{
    // Dropping the old parameters first lets setData be called again without the new values
    // landing behind the old ones.
    clearParameters(*this);
    ParameterAppender add(parameters);
    add.integer(126);
    // The standard stores the upper index of the control points, not their count: 10 points give
    // 9.
    add.integer(controlPointCount - 1);
    add.integer(degree);
    add.integer(planar ? 1 : 0);
    add.integer(closed ? 1 : 0);
    add.integer(polynomial ? 1 : 0);
    add.integer(periodic ? 1 : 0);
    // For 10 control points of degree 3 this is 14, and the knot array must hold that many values.
    // A null array adds nothing to the list, which shifts the later values forward.
    const int knotCount = controlPointCount + degree + 1;
    for (int i = 0; knots && i < knotCount; ++i)
        add.real(knots[i]);
    for (int i = 0; weights && i < controlPointCount; ++i)
        add.real(weights[i]);
    // Coordinates lie as x, y, z per point, so 10 points take 30 values.
    for (int i = 0; controlPoints && i < 3 * controlPointCount; ++i)
        add.real(controlPoints[i]);
    add.real(startParameter);
    add.real(endParameter);
    if (planar)
        for (int i = 0; i < 3; ++i)
            add.real(normal ? normal[i] : 0.0);

    entityType = 126;
    // This replaces the subscript from the constructor, with 0 when the default template is used.
    // It must precede the matrixPointer assignment below, which the copy would otherwise
    // overwrite.
    copyDirectoryEntry(directoryTemplate ? *directoryTemplate : IgesDirectoryEntry(), *this);

    static const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Each element is compared on its own with an absolute tolerance: a shift of 0.001 counts as a
    // placement, one of 1e-7 does not. A null array counts as identity.
    bool placed = false;
    for (int i = 0; i < 9; ++i)
        placed = placed || (rotation && std::fabs(rotation[i] - identity[i]) > 1e-6);
    for (int i = 0; i < 3; ++i)
        placed = placed || (translation && std::fabs(translation[i]) > 1e-6);
    if (placed)
    {
        for (std::size_t i = 0; i < 9; ++i)
            this->rotation[i] = rotation ? rotation[i] : identity[i];
        for (std::size_t i = 0; i < 3; ++i)
            this->translation[i] = translation ? translation[i] : 0.0;
        // Only marks the matrix as pending; writeEntity has it resolved when the curve is written,
        // so the stored rotation and translation must stay unchanged until then.
        matrixPointer = -1;
    }
    return 0;
}

CEntityRBSurf128::CEntityRBSurf128()
{
    entityType = 128;
    subscript = nextSubscript<CEntityRBSurf128>();
}

CEntityRBSurf128::~CEntityRBSurf128() = default;

int CEntityRBSurf128::write(std::string& directory, int& directorySequence, std::string& parameters,
                            int& parameterSequence)
{
    return writeEntity(*this, directory, directorySequence, parameters, parameterSequence, true,
                       ParameterData::Numeric);
}

CEntityTransMtx124::CEntityTransMtx124()
{
    entityType = 124;
    subscript = nextSubscript<CEntityTransMtx124>();
}

CEntityTransMtx124::~CEntityTransMtx124() = default;

int CEntityTransMtx124::write(std::string& directory, int& directorySequence, std::string& parameters,
                              int& parameterSequence)
{
    // Passing false keeps a matrix from resolving a matrix of its own.
    return writeEntity(*this, directory, directorySequence, parameters, parameterSequence, false,
                       ParameterData::Numeric);
}

int CEntityTransMtx124::setData(const double* rotation, const double* translation,
                                const IgesDirectoryEntry* directoryTemplate)
{
    clearParameters(*this);
    ParameterAppender add(parameters);
    add.integer(124);
    // Each row is three rotation values followed by its translation. With a null rotation and a
    // translation of (5, 0, 0) the values after 124 are 1 0 0 5, 0 1 0 0, 0 0 1 0.
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
            add.real(rotation ? rotation[3 * row + col] : (row == col ? 1.0 : 0.0));
        add.real(translation ? translation[row] : 0.0);
    }
    entityType = 124;
    if (directoryTemplate)
    {
        copyDirectoryEntry(*directoryTemplate, *this);
    }
    else
    {
        // The name is right-aligned in the eight label columns, and the ninth character is the
        // closing blank. Directory fields other than the label and subscript keep their values
        // here.
        const char matrixLabel[9] = {' ', ' ', 'M', 'A', 'T', 'R', 'I', 'X', ' '};
        for (std::size_t i = 0; i < 9; ++i)
            label[i] = matrixLabel[i];
        subscript = 0;
    }
    return 0;
}

} // namespace KTV
