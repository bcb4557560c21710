// How `railguard play` reaches the window.
//
// The window's front end (SDL2 and its companions: video, audio, fonts, and
// everything they load) lives in its own program, `railguard-window`, built
// beside `railguard`. The headless commands (sim, check-data, balance) then
// start without loading any of it, in a few milliseconds; `play` (and the
// bare command on a display) replaces the process with the window program,
// same arguments, so a player sees one command. The window program, and the
// test program, link the front end in and register it here, so there `play`
// runs in process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace game {
struct GameData;
}

namespace app {

struct Options;

using PlayRunner = int (*)(const Options& options, const game::GameData& data, std::ostream& out,
                           std::ostream& err);

// The window front end of this program, or null when it has none.
PlayRunner InProcessPlay();
void SetInProcessPlay(PlayRunner runner);

// The window program's path: beside this program's own executable.
std::string WindowProgramPath();

// Replaces this process with the window program, passing `args` (argv, the
// program name first). Returns only when that failed, with the exit status
// after saying why on `err`.
int ExecWindowProgram(const std::vector<std::string>& args, std::ostream& err);

}  // namespace app
