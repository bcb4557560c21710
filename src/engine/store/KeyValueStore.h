// The game's memory between runs: integers stored under text keys.
//
// Everything the game keeps (its level, currencies, owned guns, switches) goes
// through this one interface, so the game never knows whether it talks to a
// file on disk or to a throwaway map in a test. Keys are arbitrary bytes
// (normally UTF-8) and compared exactly; a missing key reads as the caller's
// default. Implementations are not thread-safe: the game uses its store from
// the main thread only.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace engine {

// One key and the value a batch write stores under it.
struct KeyIntWrite {
  std::string_view key;
  int value = 0;
};

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  // The value stored under `key`, or `defaultValue` when there is none.
  virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
  // Stores `value` under `key`. A persistent store has it on disk when this returns.
  virtual void SetInt(std::string_view key, int value) = 0;
  // Stores every pair as one write: either all of them (true; a persistent
  // store has them on disk when this returns) or none (false: the store, on
  // disk and in memory, is as it was). For values that only make sense
  // together, such as a price paid and the thing bought. A key named twice
  // keeps its last value.
  virtual bool SetInts(std::span<const KeyIntWrite> writes) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  // Removes `key`; removing a key that is not there is not an error.
  virtual void DeleteKey(std::string_view key) = 0;
  // Makes sure everything written so far is on disk (a no-op for memory).
  virtual void Flush() = 0;
  // A hint, given at set-up: the save may come to hold up to `keyCount`
  // keys. A store that can makes room for them now, so that the first write
  // of a key later (in play) does not have to; one that cannot ignores it.
  // Never a limit: more keys are still stored.
  virtual void Reserve(std::size_t /*keyCount*/) {}
};

}  // namespace engine
