/*
 * Supplies the crown's colour maps: thresholds read from the settings, per-point scalars written
 * into a mesh, and transfer functions that turn such scalars into colours. The table builders keep
 * no state and return a new table per call. They end in the caller's base colour, so a value past
 * the last threshold looks like the plain crown.
 */
#include "editor/scene/crown/CrownMaps.h"

#include "components/teeth/ToothUnitComp.h"
#include "editor/model/Component.h"
#include "services/Config.h"
#include "services/Logger.h"

#include <algorithm>

#include <vtkColorTransferFunction.h>
#include <vtkDataArray.h>
#include <vtkDoubleArray.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>

namespace brandel::crownmaps
{

namespace
{

const KTV::Logger& mapsLogger()
{
    static const KTV::Logger logger("morvane.scene.crownmaps");
    return logger;
}

// A missing item leaves the value as it came in, so the caller must pass one already holding its
// default. Other exceptions pass through.
void readDouble(const char* key, double& value)
{
    try
    {
        value = KTV::Config::getDouble("CrownUi", key);
    }
    catch (const KTV::ConfigItemNotFound&)
    {
        mapsLogger().warn(std::string("Missing setting CrownUi ") + key + ", the built-in default is used");
    }
}

} // namespace

HeatMapSettings readHeatMapSettings()
{
    HeatMapSettings settings;
    readDouble("HeatMapRed", settings.red);
    readDouble("HeatMapYellow", settings.yellow);
    readDouble("HeatMapGreen", settings.green);
    readDouble("HeatMapCyan", settings.cyan);
    readDouble("HeatMapBlue", settings.blue);
    readDouble("HeatMapNavy", settings.navy);
    try
    {
        // getBool answers false for a missing item; the text read finds it missing.
        KTV::Config::getString("CrownUi", "ShowHeatMapYellow");
        settings.showYellow = KTV::Config::getBool("CrownUi", "ShowHeatMapYellow");
    }
    catch (const KTV::ConfigItemNotFound&)
    {
        mapsLogger().warn("Missing setting CrownUi ShowHeatMapYellow, the built-in default is used");
    }
    try
    {
        settings.scheme = KTV::Config::getString("CrownUi", "HeatMapScheme");
    }
    catch (const KTV::ConfigItemNotFound&)
    {
        mapsLogger().warn("Missing setting CrownUi HeatMapScheme, the built-in default is used");
    }
    return settings;
}

// Afterwards the named array has one component and one value per point, and is the active scalar
// array. Too few values are filled up with kNoValue: 5 points and 3 values leave the last two
// without one. Surplus values are dropped.
void writePointScalars(vtkPolyData* data, const char* name, const std::vector<double>& values)
{
    if (!data)
        return;
    const vtkIdType points = data->GetNumberOfPoints();
    vtkPointData* pointData = data->GetPointData();
    vtkDataArray* array = pointData->GetArray(name);
    vtkSmartPointer<vtkDoubleArray> added;
    // An array of the right shape is reused, whatever its number type; one with several components
    // is replaced.
    if (!array || array->GetNumberOfComponents() != 1)
    {
        if (array)
            pointData->RemoveArray(name);
        added = vtkSmartPointer<vtkDoubleArray>::New();
        added->SetName(name);
        array = added;
    }
    array->SetNumberOfTuples(points);
    const vtkIdType known = std::min<vtkIdType>(points, static_cast<vtkIdType>(values.size()));
    if (auto* doubles = vtkDoubleArray::SafeDownCast(array); doubles && points > 0)
    {
        // Straight into the array's storage: a virtual call a value costs several times the copy.
        double* out = doubles->GetPointer(0);
        std::copy_n(values.data(), known, out);
        std::fill(out + known, out + points, kNoValue);
    }
    else
    {
        for (vtkIdType i = 0; i < known; ++i)
            array->SetComponent(i, 0, values[static_cast<std::size_t>(i)]);
        for (vtkIdType i = known; i < points; ++i)
            array->SetComponent(i, 0, kNoValue);
    }
    // Writing through the raw pointer does not touch the array's time stamp, so without this the
    // pipeline could keep drawing the old values.
    array->Modified();
    if (added)
        pointData->AddArray(added);
    pointData->SetActiveScalars(name);
}

vtkSmartPointer<vtkColorTransferFunction> threeBandTable(double red, double green, double yellow,
                                                         bool showYellow, const double base[3])
{
    auto table = vtkSmartPointer<vtkColorTransferFunction>::New();
    // VTK blends linearly between neighbouring points, so pairs 0.00001 apart make a sharp edge.
    // With red 0.1, green 0.3 and yellow 0.5, values below 0.1 are red, up to 0.3 green, up to 0.5
    // yellow and then the base colour.
    table->AddRGBPoint(red - 0.00001, 1, 0, 0);
    table->AddRGBPoint(red, 0, 1, 0);
    table->AddRGBPoint(green, 0, 1, 0);
    if (showYellow)
    {
        table->AddRGBPoint(green + 0.00001, 1, 1, 0);
        table->AddRGBPoint(yellow, 1, 1, 0);
    }
    // Without yellow the base colour begins right after green.
    const double end = showYellow ? yellow : green;
    table->AddRGBPoint(end + 0.00001, base[0], base[1], base[2]);
    return table;
}

vtkSmartPointer<vtkColorTransferFunction> gradientTable(double red, double yellow, double green, double cyan,
                                                        double blue, double navy, const double base[3])
{
    auto table = vtkSmartPointer<vtkColorTransferFunction>::New();
    for (int i = 0; i < 10; ++i)
    {
        // Stops at 0.9, as each band's end is the first point of the next. With red 0 and yellow
        // 0.2, step 5 puts orange (1, 0.5, 0) at 0.1.
        const double t = i / 10.0;
        table->AddRGBPoint(red + (yellow - red) * t, 1, t, 0);
        table->AddRGBPoint(yellow + (green - yellow) * t, 1 - t, 1, 0);
        table->AddRGBPoint(green + (cyan - green) * t, 0, 1, t);
        table->AddRGBPoint(cyan + (blue - cyan) * t, 0, 1 - t, 1);
        // Blue falls from 1 to 0.55 here, and the fade below takes over at 0.5.
        table->AddRGBPoint(blue + (navy - blue) * t, 0, 0, 1 - 0.05 * i);
    }
    for (int i = 0; i <= 10; ++i)
    {
        const double t = i / 10.0;
        // Fades from dark blue to the base colour over one more band as wide as blue to navy: with
        // 0.8 and 1.0 it ends at 1.2.
        table->AddRGBPoint(navy + (navy - blue) * t, base[0] * t, base[1] * t, 0.5 + (base[2] - 0.5) * t);
    }
    return table;
}

vtkSmartPointer<vtkColorTransferFunction> wallThicknessTable(const double base[3])
{
    auto table = vtkSmartPointer<vtkColorTransferFunction>::New();
    // Zero keeps the base colour; red holds from 0.005 to 0.03, then blends through yellow at 0.1
    // to green at 0.2. A value of 0.15 gives (0.5, 1, 0).
    table->AddRGBPoint(0.0, base[0], base[1], base[2]);
    table->AddRGBPoint(0.005, 1, 0, 0);
    table->AddRGBPoint(0.03, 1, 0, 0);
    table->AddRGBPoint(0.1, 1, 1, 0);
    table->AddRGBPoint(0.2, 0, 1, 0);
    table->AddRGBPoint(0.22, base[0], base[1], base[2]);
    return table;
}

vtkSmartPointer<vtkColorTransferFunction> coreDistanceTable(const double base[3])
{
    auto table = vtkSmartPointer<vtkColorTransferFunction>::New();
    // Negative values keep the base colour up to a narrow edge at zero. Yellow holds to 0.25 and
    // fades out by 0.5, so 0.375 is half yellow, half base.
    table->AddRGBPoint(-0.001, base[0], base[1], base[2]);
    table->AddRGBPoint(0.0, 1, 1, 0);
    table->AddRGBPoint(0.25, 1, 1, 0);
    table->AddRGBPoint(0.5, base[0], base[1], base[2]);
    return table;
}

vtkSmartPointer<vtkColorTransferFunction> textureHeightTable(const double tint[3], const double base[3])
{
    auto table = vtkSmartPointer<vtkColorTransferFunction>::New();
    for (int i = 0; i < 20; ++i)
    {
        const double t = i / 20.0;
        table->AddRGBPoint(t, tint[0] + (base[0] - tint[0]) * t, tint[1] + (base[1] - tint[1]) * t,
                           tint[2] + (base[2] - tint[2]) * t);
    }
    // The loop ends at 0.95, so the pure base colour needs its own point.
    table->AddRGBPoint(1.0, base[0], base[1], base[2]);
    return table;
}

vtkSmartPointer<vtkColorTransferFunction> articulatorTable(bool upper, bool useBase, const double base[3])
{
    double tint[3] = {0.88, 0.0, 0.88};
    if (upper)
    {
        tint[0] = 0.0;
        tint[1] = 0.2;
        tint[2] = 1.0;
    }
    // Replaces either jaw's tint, so yellow then fades straight to the base colour by 1.1 and the
    // jaw makes no difference.
    if (useBase)
        for (int i = 0; i < 3; ++i)
            tint[i] = base[i];
    auto table = vtkSmartPointer<vtkColorTransferFunction>::New();
    table->AddRGBPoint(0.0, 1, 1, 0);
    table->AddRGBPoint(0.6, 1, 1, 0);
    table->AddRGBPoint(1.1, tint[0], tint[1], tint[2]);
    table->AddRGBPoint(1.2, base[0], base[1], base[2]);
    return table;
}

// The number of the tooth unit that is the direct parent wins; a part elsewhere answers with its
// own tooth number, and null gives 0.
int unitNumberOf(const Component* part)
{
    if (!part)
        return 0;
    if (auto* unit = dynamic_cast<const KTV::ToothUnitComp*>(part->getParent()))
        return unit->getNumber();
    return part->getToothNumber();
}

} // namespace brandel::crownmaps
