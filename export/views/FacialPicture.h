#pragma once
// The facial picture of a placed part: its surface seen from the negative x side with the
// "FACIAL SIDE" caption, rendered off screen and written as a progressive JPEG.

#include <future>
#include <iosfwd>
#include <string>

class vtkCamera;

namespace KTV
{

class TriangleMesh;

// Why the pictures' window would find no X display: "not set" without DISPLAY, else a text that
// names DISPLAY's value, when no connection to it opens (no server there, or one that refuses this
// program); empty when one opens, which is held open for the process (a server resets when its
// last client goes). VTK's X window ends the process without a display. Thread-safe.
std::string xDisplayFault();
// xDisplayFault() is empty.
bool hasXDisplay();
// Renders the mesh at 1200 x 1200 and writes the JPEG (quality 70) to the file at path, or into
// out when path is null. False for an empty mesh, without an X display (DISPLAY unset) for the
// thread's first picture, or when no picture reached its target.
bool writeFacialPicture(const TriangleMesh& mesh, const std::string* path, std::ostream* out);
// The same picture written to the file at path on the pictures' thread (one for the process, its
// pictures in the order asked, its window kept), while the caller goes on; the future answers as
// writeFacialPicture does.
std::future<bool> writeFacialPictureLater(TriangleMesh mesh, std::string path);
// Readies the pictures' thread's window (its context and shaders, by drawing a small picture that
// is thrown away) while the caller goes on; nothing without an X display (DISPLAY unset).
void prepareFacialPictures();
// Returns once the pictures' thread has drawn every picture asked of it so far, also those whose
// answer nobody awaits (the one that readies its window). A process must not end while that
// thread draws: the exit takes the driver and the X connection down under its context.
void waitForFacialPictures();

namespace detail
{
// The picture's camera for the bounds (xmin, xmax, ymin, ymax, zmin, zmax): seen from -x at the
// larger of the y and z half extents over tan(view angle / 2), y down, parallel scale 1.2 hy.
void placeImageCamera(const double bounds[6], vtkCamera* camera);
} // namespace detail

} // namespace KTV
