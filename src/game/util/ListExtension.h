// List helpers used by the ability rolls, the gun picks and target choice.
//
// The random ones draw from the running scene's one generator, so a run is
// reproduced from its seed (a generator of their own, seeded from the clock,
// would make every roll of abilities differ between two runs of one seed).
#pragma once

#include <deque>
#include <queue>
#include <stack>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "game/util/MinMax.h"

namespace game::ListExtension {

// A uniformly random element; the list must not be empty.
template <typename T>
T& GetRandom(std::vector<T>& list, engine::Random& random = GameRandom()) {
  return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}
template <typename T>
const T& GetRandom(const std::vector<T>& list, engine::Random& random = GameRandom()) {
  return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

// In-place Fisher-Yates: for n from the count down to 2, swap element n-1 with a uniform pick in [0, n).
template <typename T>
std::vector<T>& Shuffle(std::vector<T>& list, engine::Random& random = GameRandom()) {
  for (int n = static_cast<int>(list.size()); n > 1; --n) {
    const int k = random.Range(0, n);
    std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n - 1)]);
  }
  return list;
}

template <typename T>
void Swap(std::vector<T>& list, std::size_t index1, std::size_t index2) {
  std::swap(list[index1], list[index2]);
}

template <typename T>
T& Front(std::vector<T>& list) {
  return list.front();
}
template <typename T>
T& Back(std::vector<T>& list) {
  return list.back();
}

template <typename T>
T RemoveFront(std::vector<T>& list) {
  T item = std::move(list.front());
  list.erase(list.begin());
  return item;
}
template <typename T>
T RemoveBack(std::vector<T>& list) {
  T item = std::move(list.back());
  list.pop_back();
  return item;
}

template <typename T>
void AddFront(std::vector<T>& list, T item) {
  list.insert(list.begin(), std::move(item));
}

template <typename T>
bool IsEmpty(const std::vector<T>& list) {
  return list.empty();
}
template <typename T>
bool IsEmpty(const std::queue<T>& queue) {
  return queue.empty();
}
template <typename T>
bool IsEmpty(const std::stack<T>& stack) {
  return stack.empty();
}

// The clip's length in seconds, or defaultDuration when there is no clip to read it from.
inline float GetDuration(const engine::AudioClip* clip, float defaultDuration) {
  return clip != nullptr ? clip->Length() : defaultDuration;
}

}  // namespace game::ListExtension
