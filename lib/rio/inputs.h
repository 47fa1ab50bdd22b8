// The inputs of a run, as the layer notes them (see rio::input_at).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace rio::detail {

// From on = true until on = false (the length of a run), every plain file
// opened for reading is noted as an input of the run, and standard input
// too when it is a plain file; off, nothing is noted and nothing is an
// input.
void track_inputs(bool on);

// Whether the run's files are tracked now (inputs noted, and the outputs
// open; see note_output).
bool tracking();

// Notes the plain file (device, inode) that `name` opened for reading.
void note_input(dev_t dev, ino_t ino, const std::string& name);

// The name under which the file (device, inode) was read in this run, or
// "" when it is not an input of the run (or outputs may replace inputs).
std::string input_of(dev_t dev, ino_t ino);

// How a message names such an input: "the input file <name> of this run",
// or "this run's standard input".
std::string input_words(std::string_view name);

}  // namespace rio::detail
