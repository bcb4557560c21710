// The test program links the window's front end, so `play` run through the
// command line in process opens the window here rather than starting the
// separate window program.
#include "app/PlayFrontEnd.h"
#include "app/desktop/DesktopApp.h"

namespace {

const bool registered = [] {
  app::SetInProcessPlay(&app::RunPlayCommand);
  return true;
}();

}  // namespace
