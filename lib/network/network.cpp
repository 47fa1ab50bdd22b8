#include "network.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "rio.h"
#include "text.h"

namespace {

// The file name without its trailing blanks.
std::string file_name(std::string_view fname) {
  return std::string(fname.substr(0, static_cast<std::size_t>(lenchr(fname))));
}

std::size_t at(int i, int j, int idim) {
  return static_cast<std::size_t>(i - 1) +
         static_cast<std::size_t>(idim) * static_cast<std::size_t>(j - 1);
}

// One free-form read of x, y, z of the points i = ia..ib, j = ja..jb, i fastest.
void read_points(rio::In& in, float* x, float* y, float* z, int idim, int ia, int ib, int ja,
                 int jb) {
  if (ib < ia || jb < ja) {
    in.list({});
    return;
  }
  const std::size_t ni = static_cast<std::size_t>(ib - ia + 1);
  const std::size_t nj = static_cast<std::size_t>(jb - ja + 1);
  float* const arrays[3] = {x, y, z};
  in.list(3 * ni * nj, [&](std::size_t k) {
    std::size_t p = k / 3;
    int i = ia + static_cast<int>(p % ni);
    int j = ja + static_cast<int>(p / ni);
    return rio::Var(arrays[k % 3][at(i, j, idim)]);
  });
}

}  // namespace

void readnet(int nu, std::string_view fname, std::string& title, int& ierr, int iblock,
             float* x, float* y, float* z, int idim, int jdim, int& imax, int& jmax, int i1,
             int i2, int j1, int j2, int& klue) {
  (void)nu;  // the connection is named by the file itself
  ierr = 0;
  rio::In in;
  int st = in.open_s(file_name(fname));
  if (st != rio::kOk) {
    ierr = st;
    return;
  }
  // The header goes into locals: nothing of the caller's changes until the
  // file is accepted.
  std::int32_t inew = 0;
  std::int32_t jnew = 0;
  std::int32_t knew = 0;
  std::string tnew(title.size(), ' ');
  if (in.read_s("(2i5,i5,5x,a)", {inew, jnew, knew, tnew}) != rio::kOk) {
    ierr = 1;
    return;
  }
  rio::Out& out = rio::Out::std_out();
  if (iblock != 0) {
    int ni = i2 - i1 + 1;
    int nj = j2 - j1 + 1;
    if (inew != ni || jnew != nj) {
      out.write("(a,/,a,2i5,a,2i5)", {" error in readnet:", " network inew,jnew=", inew, jnew,
                                      " .gt. subblock i2-i1+1 , j2-j1+1 = ", ni, nj});
      ierr = 1;
      return;
    }
    // A sub-block outside the arrays would store points outside them.
    if (i1 < 1 || j1 < 1 || i2 > idim || j2 > jdim) {
      out.write("(a,/,a,2i5,a,2i5)", {" error in readnet:", " subblock i2,j2=", i2, j2,
                                      " outside arrays idim,jdim = ", idim, jdim});
      ierr = 1;
      return;
    }
    klue = knew;
    title = tnew;
    read_points(in, x, y, z, idim, i1, i2, j1, j2);
    return;
  }
  if (inew < 0 || jnew < 0 || inew > idim || jnew > jdim) {
    out.write("(a,/,a,2i5,a,2i5)", {" error in readnet:", " network inew,jnew=", inew, jnew,
                                    " does not fit arrays idim,jdim = ", idim, jdim});
    ierr = 1;
    return;
  }
  klue = knew;
  title = tnew;
  imax = inew;
  jmax = jnew;
  read_points(in, x, y, z, idim, 1, imax, 1, jmax);
}

void writnet(int nu, std::string_view fname, const std::string& title, int& ierr, int iblock,
             const float* x, const float* y, const float* z, int idim, int jdim, int imax,
             int jmax, int i1, int i2, int j1, int j2, int klue) {
  (void)nu;
  ierr = 0;
  if (iblock != 0) {
    while (true) {
      rio::Out::std_out().write("(a,/,a)", {" subblock is active ... output ? (y/n)", " ? "});
      std::string ans(10, ' ');
      blank(ans, 10);
      int st = rio::In::std_in().read_s("(a)", {ans});
      if (st == rio::kEnd)
        throw rio::IoError("standard input: end of file while asking whether to write the subblock");
      if (st != rio::kOk) continue;
      int n = lenchr(ans);
      if (n == 1 && (ans[0] == 'n' || ans[0] == 'N')) return;
      if (n == 1 && (ans[0] == 'y' || ans[0] == 'Y')) break;
    }
  }
  int ia = 1, ib = imax, ja = 1, jb = jmax;
  if (iblock != 0) {
    ia = i1;
    ib = i2;
    ja = j1;
    jb = j2;
  }
  // Points outside the arrays cannot be written: refuse before the file is
  // touched.
  if (ib >= ia && jb >= ja && (ia < 1 || ja < 1 || ib > idim || jb > jdim)) {
    ierr = 1;
    return;
  }
  rio::Out out;
  int st = out.open_s(file_name(fname));
  if (st != rio::kOk) {
    ierr = st;
    return;
  }
  std::string_view t(title.data(), static_cast<std::size_t>(lenchr(title)));
  std::int32_t ni = ib - ia + 1;
  std::int32_t nj = jb - ja + 1;
  if (klue != 0)
    out.write("(2i5,i5,5x,a)", {ni, nj, klue, t});
  else
    out.write("(2i5,10x,a)", {ni, nj, t});
  for (int j = ja; j <= jb; ++j) {
    for (int i = ia; i <= ib; ++i) {
      std::size_t k = at(i, j, idim);
      out.write("(1p3e16.8)", {x[k], y[k], z[k]});
    }
  }
  out.close();
}
