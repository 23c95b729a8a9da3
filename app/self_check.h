#pragma once
// The program's answers without a window: its version, and a check of an installed copy (where
// its records go, whether its resource libraries and its help are found).
#include <optional>

namespace vardle {

// Runs "--version" or "--self-check" when one is the only argument and returns the exit code;
// nothing when the program is to start as usual.
std::optional<int> RunCommandLine(int argc, char** argv);

}  // namespace vardle
