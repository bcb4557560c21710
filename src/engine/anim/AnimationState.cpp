#include "engine/anim/AnimationState.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Bounds the work of one update when callbacks keep feeding zero-length
// entries into a track, or a very short loop meets a very long frame. Past
// the bound the entry's clock still takes the whole frame: hand-overs left
// over happen on the next update (the time they were due is not given back),
// and loops left over are skipped without their events and completes.
constexpr int kMaxHandOversPerUpdate = 64;
constexpr int kMaxLoopsPerUpdate = 1000;

const AnimationData& EmptyAnimation() {
  static const AnimationData empty{};
  return empty;
}

// When an entry queued after `last` takes over, in last's track time.
double HandOverTime(const TrackEntry& last, bool isPlaying) {
  const double duration = last.Duration();
  if (!isPlaying) {
    return duration;
  }
  const double time = last.TrackTime();
  if (last.Loop()) {
    return duration > 0.0 ? (std::floor(time / duration) + 1.0) * duration : time;
  }
  return time > duration ? time : duration;
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  tracks_.reserve(kMaxTracks);
  entries_.reserve(8);
  heldData_.reserve(2);
  free_.reserve(8);
  retired_.reserve(8);
  pendingEnds_.reserve(8);
  // A few entries and listener slots come with the state, so a pooled copy
  // built ahead of play sets its first animations and hears its events
  // without touching the heap when it is brought out.
  for (std::size_t i = 0; i < kPreparedEntries; ++i) {
    entries_.push_back(std::make_unique<TrackEntry>());
    free_.push_back(entries_.back().get());
  }
  listeners_.reserve(kPreparedListeners);
  for (std::size_t i = 0; i < kPreparedListeners; ++i) {
    listeners_.push_back(std::make_unique<Listener>());
  }
}

// Quiet teardown: the owners of end callbacks are usually being destroyed too.
AnimationState::~AnimationState() = default;

void AnimationState::ResetData(std::shared_ptr<const SkeletonData> data) {
  heldData_.push_back(std::move(data_));
  data_ = std::move(data);
  ++epoch_;
  // Entries set from the end callbacks of the cleared tracks belong to the new data and stay.
  ClearTracks();
}

void AnimationState::RebindData(std::shared_ptr<const SkeletonData> data) {
  heldData_.push_back(std::move(data_));
  data_ = std::move(data);
  ++epoch_;
  for (TrackEntry* current : tracks_) {
    for (TrackEntry* head = current; head != nullptr; head = head->mixingFrom_) {
      for (TrackEntry* entry = head; entry != nullptr; entry = entry->next_) {
        if (!entry->isEmpty_) {
          entry->animation_ = &Resolve(entry->animation_->name);
        }
      }
    }
  }
  Settle();
}

bool AnimationState::CheckTrack(int track) const {
  if (track < 0 || track >= kMaxTracks) {
    Log::Error("animation track {} is outside 0..{}; nothing is played", track, kMaxTracks - 1);
    return false;
  }
  return true;
}

void AnimationState::EnsureTrack(int track) {
  if (tracks_.size() <= static_cast<std::size_t>(track)) {
    tracks_.resize(static_cast<std::size_t>(track) + 1, nullptr);
  }
}

const AnimationData& AnimationState::Resolve(std::string_view name) {
  if (data_ != nullptr) {
    if (const AnimationData* animation = data_->FindAnimation(name)) {
      return *animation;
    }
  }
  for (const auto& placeholder : unknown_) {
    if (placeholder->name == name) {
      return *placeholder;
    }
  }
  Log::Warn("skeleton \"{}\": no animation \"{}\"; it plays as a zero-length animation",
            data_ != nullptr ? data_->Name() : std::string("(no data)"), name);
  auto placeholder = std::make_unique<AnimationData>();
  placeholder->name = std::string(name);
  unknown_.push_back(std::move(placeholder));
  return *unknown_.back();
}

TrackEntry* AnimationState::Acquire(int track, const AnimationData& animation, bool loop) {
  TrackEntry* entry = nullptr;
  if (!free_.empty()) {
    entry = free_.back();
    free_.pop_back();
  } else {
    entries_.push_back(std::make_unique<TrackEntry>());
    entry = entries_.back().get();
    // Every entry can sit in either list at most once.
    free_.reserve(entries_.size());
    retired_.reserve(entries_.size());
    pendingEnds_.reserve(entries_.size());
  }
  entry->onStart = nullptr;
  entry->onComplete = nullptr;
  entry->onEnd = nullptr;
  entry->onEvent = nullptr;
  entry->animation_ = &animation;
  entry->next_ = nullptr;
  entry->mixingFrom_ = nullptr;
  entry->trackTime_ = 0.0;
  entry->trigger_ = 0.0;
  entry->startDelay_ = 0.0f;
  entry->timeScale_ = 1.0f;
  entry->mixDuration_ = 0.0f;
  entry->mixTime_ = 0.0f;
  entry->trackIndex_ = track;
  entry->completedLoops_ = 0;
  entry->serial_ = nextSerial_++;
  entry->loop_ = loop;
  entry->isEmpty_ = false;
  entry->isStarted_ = false;
  entry->isApplied_ = false;
  entry->isRetired_ = false;
  return entry;
}

void AnimationState::Install(int track, TrackEntry* entry) {
  TrackEntry* old = tracks_[static_cast<std::size_t>(track)];
  tracks_[static_cast<std::size_t>(track)] = entry;
  if (old != nullptr) {
    Discard(old);
  }
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  if (!CheckTrack(track)) {
    return nullptr;
  }
  EnsureTrack(track);
  TrackEntry* entry = Acquire(track, Resolve(name), loop);
  Install(track, entry);
  Settle();
  return entry;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  if (!CheckTrack(track)) {
    return nullptr;
  }
  EnsureTrack(track);
  TrackEntry* entry = Acquire(track, Resolve(name), loop);
  TrackEntry* current = tracks_[static_cast<std::size_t>(track)];
  if (current == nullptr) {
    entry->startDelay_ = delay > 0.0f ? delay : 0.0f;
    tracks_[static_cast<std::size_t>(track)] = entry;
    return entry;
  }
  TrackEntry* last = current;
  while (last->next_ != nullptr) {
    last = last->next_;
  }
  entry->trigger_ = delay > 0.0f ? static_cast<double>(delay) : HandOverTime(*last, last == current);
  last->next_ = entry;
  return entry;
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
  if (!CheckTrack(track)) {
    return nullptr;
  }
  EnsureTrack(track);
  TrackEntry* entry = Acquire(track, EmptyAnimation(), false);
  entry->isEmpty_ = true;
  entry->mixDuration_ = mixDuration > 0.0f ? mixDuration : 0.0f;
  TrackEntry* old = tracks_[static_cast<std::size_t>(track)];
  tracks_[static_cast<std::size_t>(track)] = entry;
  if (old != nullptr) {
    TrackEntry* fading = old;
    TrackEntry* replacedEmpty = nullptr;
    if (old->isEmpty_) {
      // Already mixing out: the new mix takes over what is still fading.
      fading = old->mixingFrom_;
      old->mixingFrom_ = nullptr;
      replacedEmpty = old;
    }
    TrackEntry* queued = nullptr;
    TrackEntry* older = nullptr;
    if (fading != nullptr && entry->mixDuration_ > 0.0f) {
      queued = fading->next_;
      older = fading->mixingFrom_;
      fading->next_ = nullptr;
      fading->mixingFrom_ = nullptr;
      entry->mixingFrom_ = fading;
      fading = nullptr;  // part of the new entry's chain now
    }
    // Every link is in place before the first end callback runs: one that
    // replaces the new entry takes what fades under it along, instead of
    // leaving it attached to a retired entry, never ended.
    if (replacedEmpty != nullptr) {
      Discard(replacedEmpty);
    }
    if (older != nullptr) {
      Discard(older);
    }
    if (queued != nullptr) {
      Discard(queued);
    }
    if (fading != nullptr) {
      Discard(fading);
    }
  }
  Settle();
  return entry;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
    return;
  }
  if (TrackEntry* entry = tracks_[static_cast<std::size_t>(track)]) {
    tracks_[static_cast<std::size_t>(track)] = nullptr;
    Discard(entry);
  }
  Settle();
}

void AnimationState::ClearTracks() {
  ++busy_;
  for (std::size_t t = 0; t < tracks_.size(); ++t) {
    if (TrackEntry* entry = tracks_[t]) {
      tracks_[t] = nullptr;
      Discard(entry);
    }
  }
  --busy_;
  Settle();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) {
    return nullptr;
  }
  return tracks_[static_cast<std::size_t>(track)];
}

std::string_view AnimationState::CurrentAnimationName(int track) const {
  const TrackEntry* entry = GetCurrent(track);
  return entry != nullptr ? std::string_view(entry->AnimationName()) : std::string_view();
}

void AnimationState::Discard(TrackEntry* entry) {
  // Detach the whole chain before any callback can look at it.
  TrackEntry* fading = entry->mixingFrom_;
  TrackEntry* queued = entry->next_;
  entry->mixingFrom_ = nullptr;
  entry->next_ = nullptr;
  EndEntry(*entry);
  if (fading != nullptr) {
    Discard(fading);
  }
  while (queued != nullptr) {
    TrackEntry* after = queued->next_;
    queued->next_ = nullptr;
    EndEntry(*queued);
    queued = after;
  }
}

void AnimationState::EndEntry(TrackEntry& entry) {
  if (entry.isRetired_) {
    return;
  }
  entry.isRetired_ = true;
  retired_.push_back(&entry);
  if (dispatching_ > 0) {
    // Ended from inside a callback: heard once the callback round is over, so
    // every listener hears an entry's complete (or event) before its end.
    pendingEnds_.push_back(&entry);
  } else {
    DispatchEnd(entry);
  }
}

void AnimationState::AfterDispatch() {
  if (dispatching_ != 0 || pendingEnds_.empty() || isDrainingEnds_) {
    return;
  }
  isDrainingEnds_ = true;
  for (std::size_t i = 0; i < pendingEnds_.size(); ++i) {
    DispatchEnd(*pendingEnds_[i]);
  }
  pendingEnds_.clear();
  isDrainingEnds_ = false;
}

bool AnimationState::StillCurrent(int track, const TrackEntry& entry, std::uint32_t serial, std::uint64_t epoch) const {
  return epoch == epoch_ && !entry.isRetired_ && entry.serial_ == serial &&
         static_cast<std::size_t>(track) < tracks_.size() && tracks_[static_cast<std::size_t>(track)] == &entry;
}

void AnimationState::Update(float delta) {
  if (!(delta > 0.0f)) {
    delta = 0.0f;  // also NaN
  }
  // A callback may swap the data; what this update is walking stays alive until it ends.
  const auto keepAlive = data_;
  ++busy_;
  updateSerialLimit_ = nextSerial_;
  for (std::size_t t = 0; t < tracks_.size(); ++t) {
    UpdateTrack(static_cast<int>(t), delta);
  }
  --busy_;
  Settle();
}

void AnimationState::UpdateTrack(int track, float delta) {
  TrackEntry* entry = tracks_[static_cast<std::size_t>(track)];
  if (entry == nullptr || entry->serial_ >= updateSerialLimit_) {
    return;  // nothing, or set by a callback of this very update: it starts on the next one
  }
  const std::uint64_t epoch = epoch_;
  if (TrackEntry* fading = entry->mixingFrom_) {
    // The entry being mixed out only keeps its clock for posing: no events, no completes.
    fading->trackTime_ += static_cast<double>(delta) * fading->timeScale_;
    entry->mixTime_ += delta * entry->timeScale_;
    if (entry->mixTime_ >= entry->mixDuration_) {
      const std::uint32_t serial = entry->serial_;
      entry->mixingFrom_ = nullptr;
      Discard(fading);
      if (!StillCurrent(track, *entry, serial, epoch)) {
        return;
      }
    }
  }
  double remaining = delta;
  for (int handOvers = 0;; ++handOvers) {
    if (entry->startDelay_ > 0.0f) {
      // A delay used up exactly starts the entry now, as a trigger reached exactly hands over now.
      if (remaining < entry->startDelay_) {
        entry->startDelay_ -= static_cast<float>(remaining);
        return;
      }
      remaining -= entry->startDelay_;
      entry->startDelay_ = 0.0f;
    }
    const std::uint32_t serial = entry->serial_;
    if (!entry->isStarted_) {
      entry->isStarted_ = true;
      if (!entry->isEmpty_) {
        DispatchStart(*entry);
        if (!StillCurrent(track, *entry, serial, epoch)) {
          return;
        }
      }
    }
    const double scale = entry->timeScale_;
    const double from = entry->trackTime_;
    double to = from + remaining * scale;
    bool handOver = false;
    if (entry->next_ != nullptr && entry->next_->trigger_ <= to && handOvers < kMaxHandOversPerUpdate) {
      to = entry->next_->trigger_ > from ? entry->next_->trigger_ : from;
      handOver = true;
    }
    entry->trackTime_ = to;
    if (!Cross(track, *entry, from, to, handOver)) {
      return;
    }
    // A callback may have queued an entry that is due already (after a
    // finished single play or a zero-length one): it takes over now.
    if (!handOver && entry->next_ != nullptr && entry->next_->trigger_ <= to &&
        handOvers < kMaxHandOversPerUpdate) {
      handOver = true;
    }
    if (!handOver) {
      if (entry->isEmpty_ && entry->mixingFrom_ == nullptr && entry->next_ == nullptr) {
        // Mixed out completely: the track is empty now.
        tracks_[static_cast<std::size_t>(track)] = nullptr;
        Discard(entry);
      }
      return;
    }
    const double used = scale > 0.0 ? (to - from) / scale : 0.0;
    remaining = remaining > used ? remaining - used : 0.0;
    TrackEntry* next = entry->next_;
    entry->next_ = nullptr;
    tracks_[static_cast<std::size_t>(track)] = next;
    Discard(entry);
    if (tracks_[static_cast<std::size_t>(track)] != next || next->isRetired_ || epoch != epoch_) {
      return;
    }
    entry = next;
  }
}

bool AnimationState::Cross(int track, TrackEntry& entry, double from, double to, bool handOver) {
  const AnimationData& animation = *entry.animation_;
  const std::vector<EventData>& events = animation.events;
  const double duration = animation.duration;
  const std::uint32_t serial = entry.serial_;
  const std::uint64_t epoch = epoch_;
  const bool first = !entry.isApplied_;
  entry.isApplied_ = true;

  auto fire = [&](const EventData& event) {
    DispatchEvent(entry, event);
    return StillCurrent(track, entry, serial, epoch);
  };
  auto complete = [&]() {
    ++entry.completedLoops_;
    if (!entry.isEmpty_) {
      DispatchComplete(entry);
    }
    return StillCurrent(track, entry, serial, epoch);
  };
  // Events at 0 (the start of a loop) and events at the duration (its end)
  // are tied to the start and the boundary rather than to a time comparison,
  // so rounding can never deliver them twice or out of order with complete.
  auto fireAt = [&](bool atStart) {
    for (const EventData& event : events) {
      const double at = event.time;
      if ((atStart ? at <= 0.0 : at >= duration) && !fire(event)) {
        return false;
      }
    }
    return true;
  };

  if (duration <= 0.0) {
    // Zero length: everything happens at once; a looping one repeats every update.
    if (!entry.loop_ && !first) {
      return true;
    }
    for (const EventData& event : events) {
      if (!fire(event)) {
        return false;
      }
    }
    return complete();
  }

  if (!entry.loop_) {
    if (entry.completedLoops_ > 0) {
      return true;  // a single play that has ended holds its last pose
    }
    if (first && !fireAt(true)) {
      return false;
    }
    for (const EventData& event : events) {
      const double at = event.time;
      if (at <= 0.0) {
        continue;
      }
      if (at >= duration) {
        break;
      }
      if (at > from && at <= to && !fire(event)) {
        return false;
      }
    }
    if (to < duration) {
      return true;
    }
    return fireAt(false) && complete();
  }

  if (first && !fireAt(true)) {
    return false;
  }
  // Start one loop early: the windows (from, to] of successive updates tile
  // the timeline, so every event time, computed the same way each time, falls
  // into exactly one of them whatever floor() makes of a boundary.
  double loop = std::floor(from / duration) - 1.0;
  if (loop < 0.0) {
    loop = 0.0;
  }
  for (int crossed = 0; crossed < kMaxLoopsPerUpdate; ++crossed, loop += 1.0) {
    const double loopStart = loop * duration;
    if (loopStart > to) {
      return true;
    }
    for (const EventData& event : events) {
      const double at = event.time;
      if (at <= 0.0) {
        continue;
      }
      if (at >= duration) {
        break;
      }
      const double when = loopStart + at;
      if (when > from && when <= to && !fire(event)) {
        return false;
      }
    }
    const double boundary = (loop + 1.0) * duration;
    if (boundary > to) {
      return true;
    }
    if (boundary > from) {
      if (!fireAt(false) || !complete()) {
        return false;
      }
      // The next loop starts, unless the entry hands over right at this boundary.
      if (!(handOver && boundary >= to) && !fireAt(true)) {
        return false;
      }
    }
  }
  return true;
}

// One delivery round: the entry's own callback first, then the state-wide
// listeners of that kind. Listeners added by these callbacks hear from the
// next dispatch on.
template <typename Call>
void AnimationState::Dispatch(Kind kind, Call&& call) {
  ++busy_;
  ++dispatching_;
  call(nullptr);
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Listener& listener = *listeners_[i];
    if (listener.kind == kind && listener.state == ListenerState::Active) {
      call(&listener);
    }
  }
  --dispatching_;
  --busy_;
  AfterDispatch();
}

void AnimationState::DispatchStart(TrackEntry& entry) {
  Dispatch(Kind::Start, [&entry](Listener* listener) {
    TrackEntry::Callback& callback = listener != nullptr ? listener->callback : entry.onStart;
    if (callback) {
      callback(entry);
    }
  });
}

void AnimationState::DispatchComplete(TrackEntry& entry) {
  Dispatch(Kind::Complete, [&entry](Listener* listener) {
    TrackEntry::Callback& callback = listener != nullptr ? listener->callback : entry.onComplete;
    if (callback) {
      callback(entry);
    }
  });
}

void AnimationState::DispatchEnd(TrackEntry& entry) {
  Dispatch(Kind::End, [&entry](Listener* listener) {
    TrackEntry::Callback& callback = listener != nullptr ? listener->callback : entry.onEnd;
    if (callback) {
      callback(entry);
    }
  });
}

void AnimationState::DispatchEvent(TrackEntry& entry, const EventData& event) {
  Dispatch(Kind::Event, [&entry, &event](Listener* listener) {
    TrackEntry::EventCallback& callback = listener != nullptr ? listener->eventCallback : entry.onEvent;
    if (callback) {
      callback(entry, event);
    }
  });
}

AnimationState::ListenerId AnimationState::AddListener(Kind kind, TrackEntry::Callback callback,
                                                       TrackEntry::EventCallback eventCallback) {
  Settle();
  Listener* slot = nullptr;
  if (busy_ == 0) {
    for (const auto& listener : listeners_) {
      if (listener->state == ListenerState::Free) {
        slot = listener.get();
        break;
      }
    }
  }
  if (slot == nullptr) {
    listeners_.push_back(std::make_unique<Listener>());
    slot = listeners_.back().get();
  }
  slot->kind = kind;
  slot->id = nextListenerId_++;
  slot->state = ListenerState::Active;
  slot->callback = std::move(callback);
  slot->eventCallback = std::move(eventCallback);
  return slot->id;
}

AnimationState::ListenerId AnimationState::AddStartListener(TrackEntry::Callback callback) {
  return AddListener(Kind::Start, std::move(callback), nullptr);
}

AnimationState::ListenerId AnimationState::AddCompleteListener(TrackEntry::Callback callback) {
  return AddListener(Kind::Complete, std::move(callback), nullptr);
}

AnimationState::ListenerId AnimationState::AddEndListener(TrackEntry::Callback callback) {
  return AddListener(Kind::End, std::move(callback), nullptr);
}

AnimationState::ListenerId AnimationState::AddEventListener(TrackEntry::EventCallback callback) {
  return AddListener(Kind::Event, nullptr, std::move(callback));
}

void AnimationState::RemoveListener(ListenerId id) {
  for (const auto& listener : listeners_) {
    if (listener->id == id && listener->state == ListenerState::Active) {
      listener->state = ListenerState::Removed;
      hasRemovedListeners_ = true;
      break;
    }
  }
  Settle();
}

void AnimationState::ClearListeners() {
  for (const auto& listener : listeners_) {
    if (listener->state == ListenerState::Active) {
      listener->state = ListenerState::Removed;
      hasRemovedListeners_ = true;
    }
  }
  Settle();
}

std::size_t AnimationState::ListenerCount() const {
  std::size_t count = 0;
  for (const auto& listener : listeners_) {
    count += listener->state == ListenerState::Active ? 1 : 0;
  }
  return count;
}

void AnimationState::Settle() {
  if (busy_ != 0) {
    return;
  }
  // Resetting a callback runs its captures' destructors; keep the state marked
  // busy so nothing they do can recycle the lists being walked.
  ++busy_;
  for (std::size_t i = 0; i < retired_.size(); ++i) {
    TrackEntry* entry = retired_[i];
    entry->onStart = nullptr;
    entry->onComplete = nullptr;
    entry->onEnd = nullptr;
    entry->onEvent = nullptr;
    entry->animation_ = &EmptyAnimation();
    entry->next_ = nullptr;
    entry->mixingFrom_ = nullptr;
    free_.push_back(entry);
  }
  retired_.clear();
  // No entry points into replaced data any more.
  heldData_.clear();
  if (hasRemovedListeners_) {
    hasRemovedListeners_ = false;
    for (const auto& listener : listeners_) {
      if (listener->state == ListenerState::Removed) {
        listener->callback = nullptr;
        listener->eventCallback = nullptr;
        listener->state = ListenerState::Free;
      }
    }
  }
  --busy_;
}

}  // namespace engine
