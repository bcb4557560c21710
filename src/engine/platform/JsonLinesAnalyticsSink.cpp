#include "engine/platform/JsonLinesAnalyticsSink.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::string_view kReplacement = "\\ufffd";

// Length of the valid UTF-8 sequence starting at text[i], or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    low = lead == 0xe0 ? 0xa0 : 0x80;   // no overlong forms
    high = lead == 0xed ? 0x9f : 0xbf;  // no surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    low = lead == 0xf0 ? 0x90 : 0x80;
    high = lead == 0xf4 ? 0x8f : 0xbf;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (i + length > text.size()) {
    return 0;
  }
  if (byte(i + 1) < low || byte(i + 1) > high) {
    return 0;
  }
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xbf) {
      return 0;
    }
  }
  return length;
}

void AppendString(std::string_view text, std::string& out) {
  constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text, i);
      if (length == 0) {
        out.append(kReplacement);
        ++i;
      } else {
        out.append(text.substr(i, length));
        i += length;
      }
      continue;
    }
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      default:
        if (c < 0x20 || c == 0x7f) {
          out.append("\\u00");
          out.push_back(kHex[c >> 4]);
          out.push_back(kHex[c & 0xf]);
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
    ++i;
  }
  out.push_back('"');
}

template <typename Number>
void AppendNumber(Number value, std::string& out) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc{}) {
    out.append("null");
    return;
  }
  out.append(buffer, end);
}

}  // namespace

std::unique_ptr<JsonLinesAnalyticsSink> JsonLinesAnalyticsSink::Open(const std::filesystem::path& path,
                                                                     std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    error = "cannot write analytics to '" + path.string() + "': " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<JsonLinesAnalyticsSink>(new JsonLinesAnalyticsSink(file, path));
}

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::FILE* file, std::filesystem::path path)
    : file_(file), path_(std::move(path)), completions_("analytics") {
  // Unbuffered: each line leaves in one write, so a failed write leaves no
  // half line in a buffer to come out later in front of the next one.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  line_.reserve(256);
}

JsonLinesAnalyticsSink::~JsonLinesAnalyticsSink() {
  if (file_ != nullptr && std::fclose(file_) != 0) {
    ReportFailure(errno);
  }
}

void JsonLinesAnalyticsSink::Pump(double /*realTime*/) { completions_.Drain(); }

void JsonLinesAnalyticsSink::Initialize(std::function<void(bool isAvailable, std::string_view status)> onReady) {
  if (onReady) {
    completions_.Post([done = std::move(onReady)] { done(true, "writing analytics to a file"); });
  }
}

void JsonLinesAnalyticsSink::FormatLine(std::int64_t seq, std::string_view name,
                                        std::span<const AnalyticsParameter> parameters, std::string& out) {
  out.clear();
  out.append("{\"seq\":");
  AppendNumber(seq, out);
  out.append(",\"event\":");
  AppendString(name, out);
  out.append(",\"params\":{");
  bool first = true;
  for (const AnalyticsParameter& parameter : parameters) {
    if (!first) {
      out.push_back(',');
    }
    first = false;
    AppendString(parameter.name, out);
    out.push_back(':');
    if (const auto* text = std::get_if<std::string_view>(&parameter.value)) {
      AppendString(*text, out);
    } else if (const auto* number = std::get_if<double>(&parameter.value)) {
      if (std::isfinite(*number)) {
        const std::size_t start = out.size();
        AppendNumber(*number, out);
        // A whole double keeps a fraction, so readers take it back as a float, not an integer.
        if (out.find_first_of(".e", start) == std::string::npos) {
          out.append(".0");
        }
      } else {
        out.append("null");
      }
    } else {
      AppendNumber(std::get<std::int64_t>(parameter.value), out);
    }
  }
  out.append("}}\n");
}

void JsonLinesAnalyticsSink::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
  FormatLine(written_ + lost_ + 1, name, parameters, line_);
  if (isLineCut_) {
    // A cut-off line that could not be taken back ends here, on its own line.
    line_.insert(line_.begin(), '\n');
  }
  errno = 0;
  const bool isWritten = std::fwrite(line_.data(), 1, line_.size(), file_) == line_.size() &&
                         std::fflush(file_) == 0;
  if (isWritten) {
    ++written_;
    wholeBytes_ += static_cast<std::int64_t>(line_.size());
    isLineCut_ = false;
    return;
  }
  ++lost_;
  ReportFailure(errno != 0 ? errno : EIO);
  // The stream keeps its error set otherwise; the next event is tried afresh.
  std::clearerr(file_);
  // Part of the line may be on disk (a write that ran out of room half-way).
  // Cut the file back to its last whole line so the next event starts clean;
  // where that cannot be done (a pipe, a device) the next line opens with a
  // newline instead.
  const int fd = fileno(file_);
  if (::ftruncate(fd, static_cast<off_t>(wholeBytes_)) == 0 &&
      std::fseek(file_, static_cast<long>(wholeBytes_), SEEK_SET) == 0) {
    isLineCut_ = false;
  } else {
    std::clearerr(file_);
    isLineCut_ = true;
  }
}

void JsonLinesAnalyticsSink::Flush() {
  if (std::fflush(file_) != 0) {
    ReportFailure(errno);
    std::clearerr(file_);
  }
}

void JsonLinesAnalyticsSink::ReportFailure(int errorNumber) {
  if (hasReportedFailure_) {
    return;
  }
  hasReportedFailure_ = true;
  Log::Error("analytics: cannot write to '{}': {}; events go on being tried, lost ones are counted",
             path_.string(), std::strerror(errorNumber));
}

}  // namespace engine
