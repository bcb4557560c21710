// A saved key built from a fixed prefix and a decimal id ("UnlockGunID_4"),
// held in the object itself.
//
// Per-item keys are read in play (the gun cards ask for their watched-advert
// count every time they refresh); a std::string of the same text outgrows the
// library's short-string buffer at 16 characters ("CurrentAdsOfGun_12" is 18)
// and would allocate on each read. The buffer here holds any prefix the
// catalogue uses plus the widest int. It converts to std::string_view for the
// store and, where a caller keeps the key, to std::string.
#pragma once

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class NumberedKey {
 public:
  static constexpr std::size_t kCapacity = 40;

  NumberedKey(std::string_view prefix, int id) {
    // The prefixes are the catalogue's own constants: always short enough.
    const std::size_t n = prefix.size() < kCapacity - kIntDigits ? prefix.size() : kCapacity - kIntDigits;
    prefix.copy(text_, n);
    const auto result = std::to_chars(text_ + n, text_ + kCapacity, id);
    size_ = static_cast<std::size_t>(result.ptr - text_);
  }

  std::string_view View() const { return {text_, size_}; }
  operator std::string_view() const { return View(); }  // NOLINT: implicit, keys pass straight to the store
  operator std::string() const { return std::string(View()); }  // NOLINT: for callers that keep the key

  friend bool operator==(const NumberedKey& key, std::string_view text) { return key.View() == text; }

 private:
  static constexpr std::size_t kIntDigits = 11;  // "-2147483648"

  char text_[kCapacity];
  std::size_t size_ = 0;
};

}  // namespace game
