// FORMWELD's commands.  Each runs its dialogue and applies itself to the
// store within the work range; it returns true when it has run to its end
// (the loop then writes the success line) and false after a backup or a
// refusal.
#pragma once

#include "store.h"

namespace fw {

bool cmd_ijmax(Store& s, const Range& r);
bool cmd_setblock(Store& s, const Range& r);
bool cmd_input(Store& s, const Range& r);
bool cmd_transform(Store& s, const Range& r);
bool cmd_reverse(Store& s, const Range& r);
bool cmd_transpose(Store& s, const Range& r);
bool cmd_respline(Store& s, const Range& r);
bool cmd_truncate(Store& s, const Range& r);
bool cmd_splitbulb(Store& s, const Range& r);
bool cmd_transom(Store& s, const Range& r);
bool cmd_scale(Store& s, const Range& r);
bool cmd_translate(Store& s, const Range& r);
bool cmd_rotate(Store& s, const Range& r);
bool cmd_extend(Store& s, const Range& r);
bool cmd_dextend(Store& s, const Range& r);
bool cmd_tranatx(Store& s, const Range& r);
bool cmd_tranxlin(Store& s, const Range& r);
bool cmd_settitle(Store& s, const Range& r);
bool cmd_klue(Store& s, const Range& r);
bool cmd_output(Store& s, const Range& r);
// "quit": returns true when the user confirmed; the loop then stops.
bool cmd_quit(Store& s, const Range& r);

}  // namespace fw
