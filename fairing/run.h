// fairgen's dialogue, deck and run sequence.
#pragma once

#include "state.h"

namespace fair {

// Asks for the networks and reads the deck (questions on standard output,
// answers and deck records from standard input, each after one skipped
// comment record); a deck real that is not a finite number is refused.
void read_dialogue(Run& run);

// Checks the deck once the inputs are read (so a bulb too big for its arrays
// is reported before a new grid too big for them) and before any file is
// written: the sizes of the new grid and the edge indices of the stretches.
void check_deck(const Run& run);

// Everything before the new bulb grid: dialogue, checks, inputs, trimming
// and the two size lines.
void prepare(Run& run);

// The whole run: prepare, then the new bulb grid; the output networks take
// their places at the end.
void fairgen(Run& run);

}  // namespace fair
