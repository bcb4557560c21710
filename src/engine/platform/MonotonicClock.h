// A clock that only goes forward, in seconds from an arbitrary start.
//
// The spacing rules between adverts measure "seconds since the last ad" with
// it: a wall clock can be set back or forward (by the user, by the network
// time service), which would block ads for hours or show them back to back.
// The window reads the system's steady clock; the simulator and tests use a
// clock they advance by the time they simulate.
#pragma once

namespace engine {

class MonotonicClock {
 public:
  virtual ~MonotonicClock() = default;
  virtual double Seconds() const = 0;
};

}  // namespace engine
