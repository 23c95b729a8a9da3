// vardle-sim's decks files: any bytes are read without a fault, and the reader either gives the
// decks wanted or says why not.
#include "tools/vardle-sim/sim.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<vardle::sim::Deck> decks;
    std::string error;
    const bool read = vardle::sim::ReadDecks(in, "fuzz", 3, decks, error);
    if (read != error.empty()) std::abort();
    if (read && decks.size() != 3) std::abort();
    return 0;
}
