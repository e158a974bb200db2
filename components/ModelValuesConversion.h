#pragma once
// Abutment, margin and transform records from an older case's model values.

namespace KTV
{

class AbutmentParameters;
class MarginParameters;
class ModelValues;
class TransformParameters;

void convertModelValues(const ModelValues& values, MarginParameters& margin, AbutmentParameters& abutment,
                        TransformParameters& transform);
// The geometric part of the conversion.
void computeMarginFromModelValues(double x1, double x2, double y1, double y2, double h1, double h2, double hf,
                                  double hl, double s1, double s2, double sf, double sl,
                                  MarginParameters& margin, AbutmentParameters& abutment,
                                  TransformParameters& transform);

} // namespace KTV
