#pragma once
// Loads a scanned cast of a case as a triangle object in design coordinates.

#include <memory>
#include <string>

namespace KTV
{

class CObj3D;
class Logger;
class XForm;

// Reads folder/N/N-<stem>.stl (binary) for cast kinds 101 upper, 102 lower, 103 upper and
// 104 lower restoration ("-restore-cut" tried before "-restore"), transforms it and makes its
// triangles face outwards. Logs to "morvane.lib.featuredetector.castloader".
class CastLoader
{
public:
    // A null folder takes DataPaths::scans().
    CastLoader(int caseNumber, const char* folder);
    virtual ~CastLoader();

    // The cast, or null: kind outside 101-104 (no log line), an all-zero transform (INFO
    // "failed to find transformer for cast file: " with the first path) or no stem's file
    // opens (INFO "failed to load cast file: " per path). flip reverses the triangles;
    // otherwise, unless skipCheck, an inward-facing cast is flipped back (INFO "normals are
    // flipped for <stem> cast. now flipping back..."). Throws what the STL reader throws.
    std::unique_ptr<CObj3D> load(int kind, const XForm& transform, bool flip, bool skipCheck) const;
    // Mean vertex normal points to +y for an upper kind (101, 103), to -y for a lower one;
    // false for null.
    bool normalsFlipped(const CObj3D* object, int kind) const;

    std::string filePath(const std::string& stem) const;

private:
    int m_caseNumber;
    std::string m_folder;
    std::shared_ptr<Logger> m_logger;
};

} // namespace KTV
