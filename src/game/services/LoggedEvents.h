// The analytics events of the level being played, in the order they were
// sent (id and suffix as the game passed them).
//
// Cleared at each level start and filled again, it never gives its entries
// back: clearing only forgets how many are in use, so each entry keeps the
// room its texts had, and an event logged in play is copied into room that
// is already there. Entries start with room for the game's ids; a longer
// text grows its entry once. The list is made for a number of events and
// given more room at a level's start for a level that needs it; a level
// that sends more still grows the list (and says so once).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class LoggedEvents {
 public:
  struct Entry {
    std::string id;
    std::string suffix;
  };

  // Room made for each entry's id and suffix: longer than any the game sends.
  static constexpr std::size_t kTextRoom = 32;

  explicit LoggedEvents(std::size_t capacity);

  void Add(std::string_view id, std::string_view suffix);
  void Clear() { size_ = 0; }
  // Room for `capacity` entries in all (at a level's start, for the level it is).
  void Reserve(std::size_t capacity);

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const Entry& front() const { return entries_.front(); }
  const Entry& back() const { return entries_[size_ - 1]; }
  const Entry* begin() const { return entries_.data(); }
  const Entry* end() const { return entries_.data() + size_; }

 private:
  std::vector<Entry> entries_;  // the first size_ are the list; the rest are room
  std::size_t size_ = 0;
  bool hasSaidFull_ = false;
};

}  // namespace game
