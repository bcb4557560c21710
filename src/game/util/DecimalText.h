// Numbers and texts that come from outside (a designer's CSV, a server's
// answer) read one way everywhere: blanks around a number are ignored, a
// leading '+' is taken as culture-independent formats take it, the number
// must fill the rest of the text and fit its type. (Rates, decimals kept
// exactly, are ScaleRate's, read from the same trimmed text.) Text shown back in a
// message is cut and escaped, so a stray control byte cannot forge a log
// line or drive the terminal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Without the blanks (space, tab, CR, LF, vertical tab, form feed) at either end.
std::string_view TrimBlanks(std::string_view text);

// A whole decimal number within 32 bits: "12", " +7 ", "-3".
std::optional<int> ParseDecimalInt(std::string_view text);

// At most `maxChars` bytes of the text, "..." after when cut; printable ASCII
// kept but the backslash, CR, LF and tab written \r \n \t, every other byte \xNN.
std::string EscapedText(std::string_view text, std::size_t maxChars = 40);

}  // namespace game
