// The format cursor: walks a parsed format for a list of n items, applies the
// control edits through the handler and hands it one data edit per item.
// Groups repeat by their counts; when the list outlasts the format, the
// record ends and the walk resumes at the last top-level group (with its
// repeat count) or at the start of the format.  The scale factor stays in
// force across reversion.
//
// Handler interface:
//   void data(const Edit&, std::size_t item, int scale);
//   void skip(int n);  void tab(int col);  void slash();  void lit(const std::string&);
//   void dollar();     void reversion();   // the record ends by reversion
#pragma once

#include <cstddef>

#include "format.h"
#include "rio.h"

namespace rio::detail {

template <class Handler>
void drive(const Format& f, std::size_t n, Handler& h) {
  struct Frame {
    int open;
    int left;
  };
  Frame stack[64];
  int depth = 0;
  stack[depth++] = Frame{0, 1};
  int scale = 0;
  std::size_t item = 0;
  int pc = 1;
  int rep_left = 0;
  const Edit* edits = f.edits.data();
  if (n > 0 && !f.has_data) throw IoError("format \"" + f.text + "\" has no data edit for the list");
  while (true) {
    const Edit& e = edits[pc];
    switch (e.op) {
      case Op::Data:
        if (item >= n) return;
        if (rep_left == 0) rep_left = e.repeat;
        h.data(e, item, scale);
        ++item;
        if (--rep_left == 0) ++pc;
        break;
      case Op::Open:
        if (depth == 64) throw IoError("format \"" + f.text + "\" nests too deeply");
        stack[depth++] = Frame{pc, e.repeat};
        ++pc;
        break;
      case Op::Close: {
        Frame& top = stack[depth - 1];
        if (--top.left > 0) {
          pc = top.open + 1;
          break;
        }
        --depth;
        if (depth > 0) {
          ++pc;
          break;
        }
        // The end of the format.
        if (item >= n) return;
        h.reversion();
        stack[depth++] = Frame{0, 1};
        if (f.reversion != 0) stack[depth++] = Frame{f.reversion, edits[f.reversion].repeat};
        pc = f.reversion + 1;
        break;
      }
      case Op::Skip:
        h.skip(e.n);
        ++pc;
        break;
      case Op::Tab:
        h.tab(e.n);
        ++pc;
        break;
      case Op::Slash:
        for (int k = 0; k < e.n; ++k) h.slash();
        ++pc;
        break;
      case Op::Dollar:
        h.dollar();
        ++pc;
        break;
      case Op::Scale:
        scale = e.n;
        ++pc;
        break;
      case Op::Colon:
        if (item >= n) return;
        ++pc;
        break;
      case Op::Lit:
        h.lit(e.lit);
        ++pc;
        break;
    }
  }
}

}  // namespace rio::detail
