// The command line's roads to more than one picture: the monitors listed, and
// a wallpaper drawn at every monitor's own size, or in both modes for a
// desktop that follows the light and dark theme.
#pragma once

#include <ostream>

#include "cli/command_line.hpp"
#include "cli/options.hpp"
#include "cli/picture_choice.hpp"

namespace kavio {

// --screens: one line per monitor, tab-separated: its name ("-" where the
// system names none), size, position and "principal" for the primary.
int list_screens(CommandLineHost& host, std::ostream& out, std::ostream& err);

// --set with --size screens or --follow-theme. What the desktop cannot do is
// refused before anything is drawn; where it takes one picture for all
// monitors, the primary monitor's size, and the person is told so.
int set_each_screen(const Options& options, const Catalogue& catalogue, const ChosenPicture& chosen,
                    CommandLineHost& host, std::ostream& out, std::ostream& err);

}  // namespace kavio
