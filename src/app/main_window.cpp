// `railguard-window`: the same command line as `railguard`, with the window's
// front end linked in, so `play` runs here in process (see PlayFrontEnd.h).
#include "app/Cli.h"
#include "app/PlayFrontEnd.h"
#include "app/desktop/DesktopApp.h"

int main(int argc, char** argv) {
  app::SetInProcessPlay(&app::RunPlayCommand);
  return app::RunCommandLine(argc, argv);
}
