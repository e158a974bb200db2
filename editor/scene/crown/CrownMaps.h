#pragma once
// Colour-map steps the crown views share: the heat-map settings, the lookup tables of the
// distance, wall-thickness, core-distance, texture-height and articulator maps, and the writing of
// a point scalar array. Included only by the crown views' sources.

#include <vtkSmartPointer.h>

#include <string>
#include <vector>

class vtkColorTransferFunction;
class vtkPolyData;

namespace brandel
{

class Component;

namespace crownmaps
{

// The "CrownUi" heat-map settings (distances in mm). A missing item logs one WARN naming section
// and key and keeps its built-in default.
struct HeatMapSettings
{
    double red = -0.1;
    double yellow = -0.03;
    double green = 0.0;
    double cyan = 0.05;
    double blue = 0.1;
    double navy = 0.15;
    bool showYellow = true;
    std::string scheme = "Skerv";

    bool isGradient() const { return scheme == "Skerv"; }
};
HeatMapSettings readHeatMapSettings();

// Largest float: a point with this value takes the base colour of every map.
constexpr double kNoValue = 3.4028234663852886e38;

// values become the point array name of data, one value per point (points past the list get
// kNoValue); an existing array of that name is refilled in place, else a new vtkDoubleArray is
// added. The array becomes the active scalars. Nothing when data is null.
void writePointScalars(vtkPolyData* data, const char* name, const std::vector<double>& values);

// The tables; base is the view's (r, g, b).
vtkSmartPointer<vtkColorTransferFunction> threeBandTable(double red, double green, double yellow,
                                                         bool showYellow, const double base[3]);
vtkSmartPointer<vtkColorTransferFunction> gradientTable(double red, double yellow, double green, double cyan,
                                                        double blue, double navy, const double base[3]);
vtkSmartPointer<vtkColorTransferFunction> wallThicknessTable(const double base[3]);
vtkSmartPointer<vtkColorTransferFunction> coreDistanceTable(const double base[3]);
// tint at 0 running to base at 1.
vtkSmartPointer<vtkColorTransferFunction> textureHeightTable(const double tint[3], const double base[3]);
// Contact colours of an upper or lower tooth, or base in place of the tooth's tint with useBase.
vtkSmartPointer<vtkColorTransferFunction> articulatorTable(bool upper, bool useBase, const double base[3]);

// The number of the tooth unit a crown part hangs under (its own tooth number without a unit).
int unitNumberOf(const Component* part);

} // namespace crownmaps
} // namespace brandel
