#include "records/program_state.h"

namespace vardle {

ProgramState& Program() {
    static ProgramState state;
    return state;
}

void ResetProgramState() { Program() = ProgramState(); }

Settings& CurrentSettings() { return Program().settings; }

ClubPlayer& CurrentClubPlayer() { return Program().clubPlayer; }

}  // namespace vardle
