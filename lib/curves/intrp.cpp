/*
 * Routes one ordinate table, or three sharing one abscissa, through intrp_tables, whose segment
 * search runs once per output point; the braces build its pointer arrays.
 */
#include "curves.h"
#include "interp_tables.h"

namespace curves {

void intrp1(const float* xin, const float* yin, std::int32_t nin, const float* xout,
            float* yout, std::int32_t nout) {
  intrp_tables<1>(xin, {yin}, nin, xout, {yout}, nout);
}

void intrp3(const float* s, const float* x, const float* y, const float* z, std::int32_t n,
            const float* sout, float* xout, float* yout, float* zout, std::int32_t nout) {
  intrp_tables<3>(s, {x, y, z}, n, sout, {xout, yout, zout}, nout);
}

}  // namespace curves
