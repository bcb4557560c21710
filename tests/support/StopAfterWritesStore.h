// A store that stands for a game killed after its next few writes: it
// passes reads and writes to the real store until armed, then lets `writes`
// more write calls through (a SetInt, a DeleteKey or one whole SetInts each)
// and drops every one after, as if the process had died there. Reopening
// the real store's file afterwards shows what a player would find.
#pragma once

#include <span>
#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace testsupport {

class StopAfterWritesStore final : public engine::KeyValueStore {
 public:
  explicit StopAfterWritesStore(engine::KeyValueStore& inner) : inner_(inner) {}

  void StopAfter(int writes) { left_ = writes; }
  bool IsStopped() const { return left_ == 0; }

  int GetInt(std::string_view key, int defaultValue = 0) const override {
    // A dead game reads nothing new either; what it wrote before stopping it still sees.
    return inner_.GetInt(key, defaultValue);
  }
  void SetInt(std::string_view key, int value) override {
    if (Pass()) inner_.SetInt(key, value);
  }
  bool SetInts(std::span<const engine::KeyIntWrite> writes) override {
    // After the stop nothing reaches the disk; the game may believe what it likes.
    return Pass() ? inner_.SetInts(writes) : true;
  }
  bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
  void DeleteKey(std::string_view key) override {
    if (Pass()) inner_.DeleteKey(key);
  }
  void Flush() override {
    if (left_ != 0) inner_.Flush();
  }

 private:
  bool Pass() {
    if (left_ < 0) return true;
    if (left_ == 0) return false;
    --left_;
    return true;
  }

  engine::KeyValueStore& inner_;
  int left_ = -1;  // not armed
};

}  // namespace testsupport
