// The X server going away while a command runs: GDK would end the program at
// once with status 1 and a message of its own. The command instead ends as
// any failure of the platform does, with status 2 and a line of its own,
// ending its helpers and removing its temporary file first.
#pragma once

namespace kavio {

// Call once GDK has opened the display (it sets its own handler then).
void end_command_when_display_is_lost();

}  // namespace kavio
