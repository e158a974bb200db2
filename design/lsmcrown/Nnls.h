#pragma once
// Non-negative least squares (Lawson and Hanson): minimise |A x - b| subject to x >= 0.

namespace KTV
{

// Fortran conventions: every argument by pointer, a column-major (mda x n), indices 1-based inside.
// a: in the matrix, out Q A; b: in the right-hand side (m), out Q b; x: out the solution (n, every
// entry >= 0); rnorm: out the residual norm; w: out the dual vector (n); zz: work (m); index: out
// the passive set, then the active set (n); mode: out 1 solved, 2 bad dimensions (m <= 0 or n <= 0,
// nothing computed), 3 iteration limit (3 n) exceeded.
void nnls(double* a, int* mda, int* m, int* n, double* b, double* x, double* rnorm, double* w, double* zz,
          int* index, int* mode);
// The same, forwarded; the form the crown code calls.
void nnls_(double* a, int* mda, int* m, int* n, double* b, double* x, double* rnorm, double* w, double* zz,
           int* index, int* mode);

} // namespace KTV
