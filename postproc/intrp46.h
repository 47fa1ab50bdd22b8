// Interpolation of four and six run-table quantities against one abscissa
// (for example the six members of a force-moment group against speed).
// Arrays are passed as pointers to their first element (point 1).
#pragma once

namespace zel {

void intrp4(const float* xin, const float* y1in, const float* y2in, const float* y3in,
            const float* y4in, int nin, const float* xout, float* y1out, float* y2out,
            float* y3out, float* y4out, int nout);

void intrp6(const float* xin, const float* y1in, const float* y2in, const float* y3in,
            const float* y4in, const float* y5in, const float* y6in, int nin,
            const float* xout, float* y1out, float* y2out, float* y3out, float* y4out,
            float* y5out, float* y6out, int nout);

}  // namespace zel
