#pragma once
// Base of the IGES entities written by the IGES file writer.

#include <array>
#include <string>

namespace KTV
{

class IgesParameter;

// The nodes form a singly linked list whose every node also points to the head; the caller owns
// the list and frees it with freeList (each node's parameters, then the node).
class IgesNode
{
public:
    IgesNode();
    // Frees the node's parameters.
    virtual ~IgesNode();
    IgesNode(const IgesNode&) = delete;
    IgesNode& operator=(const IgesNode&) = delete;

    // Appends the entity's parameter data and directory entry to the two sections (in memory),
    // advancing both sequence counters: 0, or -100 when the entity failed. The base writes
    // nothing.
    virtual int write(std::string& directory, int& directorySequence, std::string& parameters,
                      int& parameterSequence);

    // Frees every node of the list and their parameters.
    static void freeList(IgesNode* head);

    // The two directory lines of the entity; the node records its own directory number.
    int writeDirectoryEntry(std::string& directory, int& directorySequence);
    // Numeric parameter data from parameterPointer on; each line points back to sequenceNumber.
    int writeParameterData(std::string& parameters, int& parameterSequence);
    // Parameter data that may hold text parameters (Hollerith strings).
    int writeParameterDataWithText(std::string& parameters, int& parameterSequence);
    // Turns a pending placement into a type-124 entity, shared with an equal one of the list.
    int resolveTransformMatrix(std::string& directory, int& directorySequence, std::string& parameters,
                               int& parameterSequence);

    int entityType = 0;
    int parameterPointer = 0;
    int structure = 0;
    int lineFontPattern = 0;
    int level = 0;
    int view = 0;
    // 0 none, -1 pending, else the directory number of a type-124 entity.
    int matrixPointer = 0;
    int labelDisplay = 0;
    // Blank status, subordinate switch, entity use, hierarchy.
    std::array<unsigned char, 4> status{};
    int sequenceNumber = -1;
    int lineWeight = 0;
    int colour = 3;
    int lineCount = 0;
    int form = 0;
    std::array<char, 9> label{{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}};
    int subscript = 0;
    IgesNode* head = nullptr;
    IgesNode* next = nullptr;
    IgesParameter* parameters = nullptr;
    std::array<double, 9> rotation{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    std::array<double, 3> translation{};
    unsigned char passThrough = 0;
};

// Creates the entity class of the type number (pass-through: the pass-through entity): 0, -1
// when it cannot be allocated, -500 for type 0.
int createIgesNode(int entityType, IgesNode* head, IgesNode*& node, bool passThrough);
// Creates the node and links it at the tail; the first node becomes the head.
int appendIgesNode(int entityType, IgesNode*& node, IgesNode*& head, IgesNode*& tail, bool passThrough);
// Links node after after (at the end when after is null).
void insertIgesNodeAfter(IgesNode* head, IgesNode* node, IgesNode* after);
// Characters of n printed with "%d".
int decimalWidth(int n);

} // namespace KTV
