// The enumerator of a short list whose written name is `text`: how the
// balance records read their "result" fields back.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace app {

template <typename E, std::size_t N, typename NameFn>
std::optional<E> EnumByName(const E (&all)[N], NameFn name, std::string_view text) {
  for (const E e : all) {
    if (name(e) == text) {
      return e;
    }
  }
  return std::nullopt;
}

}  // namespace app
