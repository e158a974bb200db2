#pragma once
// The stored form of a 4 x 4 transform: sixteen doubles, row by row (row r, column c at
// 4r + c), acting on column vectors. An all-zero record means "no transform".

namespace KTV
{

struct Transformer
{
    // True when all sixteen elements are exactly equal.
    bool operator==(const Transformer& other) const;
    bool operator!=(const Transformer& other) const { return !(*this == other); }

    // Element (row, col); 0 for any index outside 0..3.
    double get(int row, int col) const
    {
        if (row < 0 || row > 3 || col < 0 || col > 3)
            return 0.0;
        return m[4 * row + col];
    }

    // Closed-form inverse in place. A singular record (determinant exactly 0) is left
    // unchanged; the result tells whether the record was inverted.
    bool invert();

    // this = a * b; a or b may be this record itself.
    void multiply(const Transformer& a, const Transformer& b);

    // Multiplies all sixteen elements, the bottom row included, by factor; returns this record.
    Transformer& scaleAll(double factor);

    // Swaps rows and columns in place.
    void transpose();

    double m[16] = {};
};

// True when, for all sixteen elements, tolerance is strictly greater than the element's
// distance from the identity's (1 on the diagonal, 0 elsewhere); a NaN element gives false.
bool isIdentity(const Transformer& t, double tolerance);

} // namespace KTV
