// Which way up the device is held.
//
// One type for the whole engine: the screen reports it, and the services
// that ask for it (the app-open ad network wants the orientation its ad is
// laid out for) take the same values.
#pragma once

namespace engine {

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, PortraitUpsideDown };

}  // namespace engine
