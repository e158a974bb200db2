#include "export/iges/IgesNode.h"

#include "services/Pending.h"

namespace KTV
{

IgesNode::IgesNode() = default;

IgesNode::~IgesNode() = default;

int IgesNode::write(std::FILE*, int&, std::FILE*, int&)
{
    return KTV_PENDING();
}

void IgesNode::freeList(IgesNode*)
{
    KTV_PENDING();
}

int IgesNode::writeDirectoryEntry(std::FILE*, int&)
{
    return KTV_PENDING();
}

int IgesNode::writeParameterData(std::FILE*, int&)
{
    return KTV_PENDING();
}

int IgesNode::writeParameterDataWithText(std::FILE*, int&)
{
    return KTV_PENDING();
}

int IgesNode::resolveTransformMatrix(std::FILE*, int&, std::FILE*, int&)
{
    return KTV_PENDING();
}

int createIgesNode(int, IgesNode*, IgesNode*&, bool)
{
    return KTV_PENDING();
}

int appendIgesNode(int, IgesNode*&, IgesNode*&, IgesNode*&, bool)
{
    return KTV_PENDING();
}

void insertIgesNodeAfter(IgesNode*, IgesNode*, IgesNode*)
{
    KTV_PENDING();
}

int decimalWidth(int)
{
    return KTV_PENDING();
}

} // namespace KTV
