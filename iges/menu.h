// PATCHKIT's start-up screen, menu loop and the options it dispatches to.
#pragma once

#include "rio.h"
#include "store.h"

namespace pk {

// The banner written once when the program starts.
void banner();

// Shows the menu and serves options until option 6 (quit).
void menu_loop(Patchkit& p);

// Option 1: reads a new IGES file into the sections and the table.
void readiges(Patchkit& p);
// The reading part of option 1: splits the IGES file open in `in` into the
// sections and the table, printing the progress lines.  Stops with the
// reader's messages (rio::Stop); an unhandled read error throws
// rio::IoError, among them a record that holds a NUL byte.
void split_iges(rio::In& in, Patchkit& p);
// Option 2: lists the directory entry table on the screen or into a file.
void direct(const Patchkit& p);
// Option 3: writes the type-128 entities to a new IGES file.
void iges128s(const Patchkit& p);

}  // namespace pk
