/*
 * Keeps the linked list of IGES entities and writes their directory and parameter lines. Nodes are
 * made by createIgesNode, linked by the append and insert functions, and turned into text through
 * the virtual write. The two sections depend on each other: P lines carry the node's directory
 * number, while the directory entry carries the first P line and the P line count. The directory
 * number must therefore be known before the parameters are written, and the directory entry comes
 * after them. A placed entity first obtains its matrix entity, because its directory entry points
 * to it.
 */
#include "export/iges/IgesNode.h"

#include "export/iges/CEntityCopiousData106.h"
#include "export/iges/CEntityIgesPassPD.h"
#include "export/iges/CEntityProperty406.h"
#include "export/iges/CEntityRBCurve126.h"
#include "export/iges/CEntityRBSurf128.h"
#include "export/iges/CEntityTransMtx124.h"
#include "export/iges/IgesParameter.h"
#include "export/iges/IgesRecords.h"

#include <cmath>
#include <new>

namespace KTV
{

namespace
{
// Data columns of a P line.
constexpr std::size_t kParameterColumns = 64;

// The label up to its terminator, trailing blanks dropped.
std::string labelText(const std::array<char, 9>& label)
{
    std::string text;
    for (std::size_t i = 0; i < 8 && label[i] != '\0'; ++i)
        text += label[i];
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::string field(int value)
{
    return rightJustify(igesInteger(value), 8);
}

// The P lines of the node's parameters; text parameters as Hollerith strings when withText.
int writeParameterLines(IgesNode& node, std::string& parameters, int& parameterSequence, bool withText)
{
    // Holds fewer than 64 columns whenever a new token starts, because a line filled exactly is
    // flushed at once.
    std::string line;
    auto flush = [&]()
    {
        line.resize(kParameterColumns, ' ');
        // The 64 data columns, a blank and the 7-column back pointer fill the 72 columns that
        // appendRecord expects.
        appendRecord(parameters, line + ' ' + rightJustify(igesInteger(node.sequenceNumber), 7), 'P',
                     parameterSequence++);
        ++node.lineCount;
        line.clear();
    };
    for (IgesParameter* p = node.parameters; p; p = p->next)
    {
        const bool isText = withText && p->kind == 'n' && p != node.parameters;
        std::string token;
        // The first parameter prints as an integer whatever its kind.
        if (p == node.parameters || p->kind == 'd')
            token = igesInteger(static_cast<int>(p->value));
        else if (isText)
            token = hollerith(p->text);
        else
            token = igesReal(p->value, 12);
        token += p->next ? ',' : ';';

        // The delimiter counts too: after 54 columns "1234567890," would end at 65, so it moves to
        // a new line.
        if (!isText && !line.empty() && line.size() + token.size() > kParameterColumns)
            flush();
        // A text (or a number longer than a line) runs on at column 1 of the next line.
        while (line.size() + token.size() > kParameterColumns)
        {
            const std::size_t take = kParameterColumns - line.size();
            line += token.substr(0, take);
            token.erase(0, take);
            flush();
        }
        line += token;
        if (line.size() == kParameterColumns)
            flush();
    }
    if (!line.empty())
        flush();
    return 0;
}
} // namespace

IgesNode::IgesNode() = default;

IgesNode::~IgesNode()
{
    while (parameters)
    {
        IgesParameter* next = parameters->next;
        delete parameters;
        parameters = next;
    }
}

int IgesNode::write(std::string&, int&, std::string&, int&)
{
    return 0;
}

void IgesNode::freeList(IgesNode* head)
{
    while (head)
    {
        // Read before the delete, which destroys the node that holds it. The destructor frees
        // parameters only, not the following nodes.
        IgesNode* next = head->next;
        delete head;
        head = next;
    }
}

int IgesNode::writeDirectoryEntry(std::string& directory, int& directorySequence)
{
    // The first of the two line numbers stands for the entity in matrix pointers and P lines.
    sequenceNumber = directorySequence;
    // Each part takes two decimal digits: {0, 1, 0, 2} gives 10002. A total of zero is printed as
    // blanks below.
    const int statusNumber = status[0] * 1000000 + status[1] * 10000 + status[2] * 100 + status[3];
    std::string first = field(entityType) + field(parameterPointer) + field(structure) +
                        field(lineFontPattern) + field(level) + field(view) + field(matrixPointer);
    first += labelDisplay == 0 ? std::string(8, ' ') : field(labelDisplay);
    first += statusNumber == 0 ? std::string(8, ' ') : field(statusNumber);
    appendRecord(directory, first, 'D', directorySequence++);

    const std::string second = field(entityType) + field(lineWeight) + field(colour) + field(lineCount) +
                               field(form) + std::string(16, ' ') + rightJustify(labelText(label), 8) +
                               field(subscript);
    appendRecord(directory, second, 'D', directorySequence++);
    return 0;
}

int IgesNode::writeParameterData(std::string& parameters, int& parameterSequence)
{
    return writeParameterLines(*this, parameters, parameterSequence, false);
}

int IgesNode::writeParameterDataWithText(std::string& parameters, int& parameterSequence)
{
    return writeParameterLines(*this, parameters, parameterSequence, true);
}

int IgesNode::resolveTransformMatrix(std::string& directory, int& directorySequence, std::string& parameters,
                                     int& parameterSequence)
{
    // Three rows of four, each a rotation row followed by its shift, as in the parameters of a
    // type-124 entity: translation[1] lands in values[7].
    double values[12];
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
            values[4 * row + col] = rotation[static_cast<std::size_t>(3 * row + col)];
        values[4 * row + 3] = translation[static_cast<std::size_t>(row)];
    }
    IgesNode* first = head ? head : this;
    for (IgesNode* node = first; node; node = node->next)
    {
        // A matrix without a directory number has not been written yet, so nothing can point to
        // it.
        if (node->entityType != 124 || node->sequenceNumber < 1)
            continue;
        IgesParameter* p = node->parameters;
        bool same = true;
        for (int i = 0; i < 12 && same; ++i)
        {
            // The first step passes the leading type number. A list that ends before twelve values
            // throws here, unless an earlier value already differed.
            p = advanceParameter(p, 1, false);
            same = std::fabs(p->value - values[i]) <= 1e-6;
        }
        if (same)
        {
            matrixPointer = node->sequenceNumber;
            return 0;
        }
    }
    auto* matrix = new (std::nothrow) CEntityTransMtx124;
    if (!matrix)
        return -100;
    matrix->setData(rotation.data(), translation.data(), nullptr);
    // From here the list owns the matrix, even when its write fails.
    insertIgesNodeAfter(first, matrix, nullptr);
    // Written at once, so its directory lines precede those of this entity and its number is known
    // below.
    const int result = matrix->write(directory, directorySequence, parameters, parameterSequence);
    if (result != 0)
        return result;
    matrixPointer = matrix->sequenceNumber;
    return 0;
}

int createIgesNode(int entityType, IgesNode* head, IgesNode*& node, bool passThrough)
{
    if (entityType == 0)
        return -500;
    // Pass-through wins over the type number. A type without a class of its own gets the base
    // node, whose write adds nothing.
    if (passThrough)
        node = new (std::nothrow) CEntityIgesPassPD;
    else if (entityType == 106)
        node = new (std::nothrow) CEntityCopiousData106;
    else if (entityType == 124)
        node = new (std::nothrow) CEntityTransMtx124;
    else if (entityType == 126)
        node = new (std::nothrow) CEntityRBCurve126;
    else if (entityType == 128)
        node = new (std::nothrow) CEntityRBSurf128;
    else if (entityType == 406)
        node = new (std::nothrow) CEntityProperty406;
    else
        node = new (std::nothrow) IgesNode;
    if (!node)
        return -1;
    node->entityType = entityType;
    node->head = head ? head : node;
    return 0;
}

int appendIgesNode(int entityType, IgesNode*& node, IgesNode*& head, IgesNode*& tail, bool passThrough)
{
    const int result = createIgesNode(entityType, head, node, passThrough);
    if (result != 0)
        return result;
    if (!head)
    {
        head = node;
        tail = node;
        return 0;
    }
    // A missing tail is found by walking the list. A given tail must be the last node, since its
    // next pointer is overwritten.
    if (!tail)
        for (tail = head; tail->next; tail = tail->next)
        {
        }
    tail->next = node;
    tail = node;
    return 0;
}

void insertIgesNodeAfter(IgesNode* head, IgesNode* node, IgesNode* after)
{
    if (!node)
        return;
    node->head = head ? head : node;
    if (!after)
    {
        // Without this return a node that is its own head would become its own successor, and
        // walks along the list would not end.
        if (!head || head == node)
            return;
        for (after = head; after->next; after = after->next)
        {
        }
    }
    node->next = after->next;
    after->next = node;
}

int decimalWidth(int n)
{
    return static_cast<int>(igesInteger(n).size());
}

} // namespace KTV
