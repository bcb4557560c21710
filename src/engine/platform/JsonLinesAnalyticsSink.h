// Analytics written to a file, one JSON object a line.
//
// The local stand-in for an analytics SDK: every event becomes one line
//   {"seq":3,"event":"LEVEL_P__CP_1_1_1","params":{"currency":"USD","value":0.0125}}
// written and flushed before LogEvent returns, so a run that stops half-way
// still leaves whole lines behind. `seq` counts the events of this sink from
// 1; parameters keep the order they were given in. Texts are escaped for
// JSON (quote, backslash, control characters; a byte that is not part of
// valid UTF-8 becomes U+FFFD), numbers are written in their shortest exact
// form (a whole double with ".0", so it reads back as a float), and a number
// with no JSON form (infinity, NaN) is written as null.
//
// Failures never reach the game: the first write or flush that fails is
// logged once, naming the file and the reason, later events are still tried
// (the disk may have room again) and the ones lost are counted. A write cut
// short leaves part of its line on disk; the file is cut back to its last
// whole line (or, where it cannot be, the next line starts on a new line),
// so a later event is never glued onto a broken one.
//
// The dependency check answers "available" on the next pump. A line is
// built in one reused buffer, so an event costs no allocation once the
// buffer has grown to the longest line.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/CompletionQueue.h"

namespace engine {

class JsonLinesAnalyticsSink final : public AnalyticsSink {
 public:
  // Creates (or empties) the file. On failure returns nullptr and a message
  // naming the path and the reason in `error`.
  static std::unique_ptr<JsonLinesAnalyticsSink> Open(const std::filesystem::path& path, std::string& error);

  ~JsonLinesAnalyticsSink() override;
  JsonLinesAnalyticsSink(const JsonLinesAnalyticsSink&) = delete;
  JsonLinesAnalyticsSink& operator=(const JsonLinesAnalyticsSink&) = delete;

  bool IsAvailable() const override { return true; }
  void Pump(double realTime) override;

  void Initialize(std::function<void(bool isAvailable, std::string_view status)> onReady) override;
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters = {}) override;
  void Flush() override;

  const std::filesystem::path& Path() const { return path_; }
  // Events written whole, and events lost to a failed write.
  std::int64_t WrittenCount() const { return written_; }
  std::int64_t LostCount() const { return lost_; }

  // The JSON text of one event line, newline included (for the sink and its tests).
  static void FormatLine(std::int64_t seq, std::string_view name, std::span<const AnalyticsParameter> parameters,
                         std::string& out);

 private:
  JsonLinesAnalyticsSink(std::FILE* file, std::filesystem::path path);
  void ReportFailure(int errorNumber);

  std::FILE* file_ = nullptr;
  std::filesystem::path path_;
  std::string line_;
  std::int64_t written_ = 0;
  std::int64_t lost_ = 0;
  // Bytes of whole lines in the file: where a failed write is cut back to.
  std::int64_t wholeBytes_ = 0;
  // A failed write may have left part of its line that could not be cut away.
  bool isLineCut_ = false;
  bool hasReportedFailure_ = false;
  CompletionQueue completions_;
};

}  // namespace engine
