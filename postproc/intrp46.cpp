/*
 * Wrappers that pack four or six separate input and output arrays into the fixed-size arrays
 * curves::intrp_tables takes. Every quantity is interpolated against the same xin of nin points,
 * at the same nout abscissae.
 */
#include "intrp46.h"

#include "interp_tables.h"

namespace zel {

void intrp4(const float* xin, const float* y1in, const float* y2in, const float* y3in,
            const float* y4in, int nin, const float* xout, float* y1out, float* y2out,
            float* y3out, float* y4out, int nout) {
  curves::intrp_tables<4>(xin, {y1in, y2in, y3in, y4in}, nin, xout,
                          {y1out, y2out, y3out, y4out}, nout);
}

void intrp6(const float* xin, const float* y1in, const float* y2in, const float* y3in,
            const float* y4in, const float* y5in, const float* y6in, int nin,
            const float* xout, float* y1out, float* y2out, float* y3out, float* y4out,
            float* y5out, float* y6out, int nout) {
  curves::intrp_tables<6>(xin, {y1in, y2in, y3in, y4in, y5in, y6in}, nin, xout,
                          {y1out, y2out, y3out, y4out, y5out, y6out}, nout);
}

}  // namespace zel
