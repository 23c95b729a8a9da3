#pragma once
// Which help topic belongs to what the window shows: the main menu opens the rules' contents, the
// table the topic of the step it waits for.

namespace vardle {

// The help topic (platform/help_files.h) for the table in `phase`; `closedTrump` picks the closed
// trump's declaration call.
int HelpTopicForPhase(int phase, bool closedTrump);

}  // namespace vardle
