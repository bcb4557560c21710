// Remote configuration fetched from one URL: a JSON object of key -> value.
//
// The document is a flat object whose values are integers or texts, e.g.
//   { "TimeBetween2Inter": 45, "JoystickType": "1" }
// Anything else (not JSON, not an object, a nested value, a number with a
// fraction, a body over the size cap) makes the fetch fail with a reason;
// nothing of a failed answer is kept. Values are answered as text (integers
// in decimal), as the interface wants.
//
// Sources: http:// and https:// through libcurl (TLS verified, redirects only
// to http or https, a time-out from the fetch settings cut to a day at most,
// the body capped), and file:// read directly (absolute path, %XX decoded, a
// regular file only).
// Any other URL is refused when the client is made: Validate says why, in a
// sentence the command line can print before it exits.
//
// Threads: the download runs on one worker thread of the client, started by
// the first fetch, so a frame never waits for the network. The worker posts
// its answer to the client's completion queue; the answer is applied and the
// callbacks run only when the main loop pumps the client. A fetch asked while
// another is under way waits for the same answer. Destroying the client
// stops the worker (an HTTP transfer is aborted at its next progress tick)
// and joins it; queued answers and callbacks are dropped, never run.
//
// Caching and throttling: a fetch within cacheExpirationSeconds of the last
// success answers that success again without a download; while a server's
// Retry-After window (429 or 503) is open, fetches answer Throttled at once.
//
// Logs show the URL as scheme://host/path only: a query string or user
// name and password may carry a key. What a server sent appears in a
// reason only escaped and cut short (a list or object only by its kind).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/CompletionQueue.h"
#include "engine/platform/RemoteConfigClient.h"

namespace engine {

class HttpRemoteConfigClient final : public RemoteConfigClient {
 public:
  static constexpr std::size_t kDefaultMaxBodyBytes = 64 * 1024;

  // nullopt when the client can use `url`; otherwise why not, as a sentence
  // naming the URL in its safe form (no query, no user name or password).
  static std::optional<std::string> Validate(std::string_view url);
  // The client, or nullptr with Validate's message in `error`.
  static std::unique_ptr<HttpRemoteConfigClient> Create(std::string_view url, std::string& error,
                                                        std::size_t maxBodyBytes = kDefaultMaxBodyBytes);
  // Throws std::invalid_argument with Validate's message for a refused URL.
  explicit HttpRemoteConfigClient(std::string_view url, std::size_t maxBodyBytes = kDefaultMaxBodyBytes);
  ~HttpRemoteConfigClient() override;
  HttpRemoteConfigClient(const HttpRemoteConfigClient&) = delete;
  HttpRemoteConfigClient& operator=(const HttpRemoteConfigClient&) = delete;

  // The URL as logs show it: scheme://host/path.
  const std::string& SafeUrl() const { return safeUrl_; }

  bool IsAvailable() const override { return true; }
  void Pump(double realTime) override;

  void SetDefaults(RemoteConfigValues defaults, std::function<void()> onDone) override;
  void Fetch(const RemoteConfigFetchSettings& settings,
             std::function<void(const RemoteConfigFetchInfo& result)> onDone) override;
  const RemoteConfigFetchInfo& LastFetch() const override { return lastFetch_; }
  void Activate(std::function<void(bool isActivated)> onDone) override;
  std::optional<std::string> GetString(std::string_view key) const override;

 private:
  // One answer of the source, as the worker hands it over.
  struct Answer {
    RemoteConfigFetchInfo info;
    RemoteConfigValues values;
  };

  enum class Source : unsigned char { Http, File };

  void StartWorker();
  void WorkerLoop();
  Answer Download(double timeoutSeconds) const;
  Answer DownloadHttp(double timeoutSeconds) const;
  Answer ReadLocalFile() const;
  Answer ParseBody(const std::string& body) const;
  std::string Scrubbed(std::string text) const;

  // Main thread.
  void Deliver(Answer answer);
  void AnswerWaiters();

  // Fixed at construction; the worker reads them freely.
  Source source_ = Source::Http;
  std::string url_;       // as given (for curl)
  std::string filePath_;  // file://, decoded
  std::string safeUrl_;
  std::vector<std::string> secrets_;  // the URL's query and user part, kept out of every message
  std::size_t maxBodyBytes_ = kDefaultMaxBodyBytes;

  CompletionQueue completions_;

  // Main thread only.
  RemoteConfigValues defaults_;
  RemoteConfigValues fetched_;
  RemoteConfigValues active_;
  RemoteConfigFetchInfo lastFetch_;
  std::vector<std::function<void(const RemoteConfigFetchInfo&)>> waiters_;
  std::chrono::steady_clock::time_point lastSuccessAt_{};
  std::chrono::system_clock::time_point throttledUntil_{};  // the server's last Retry-After window
  bool hasSuccess_ = false;
  bool hasUnactivated_ = false;
  bool isFetching_ = false;

  // Shared with the worker, under mutex_.
  std::mutex mutex_;
  std::condition_variable wake_;
  bool hasRequest_ = false;
  double requestTimeoutSeconds_ = 0.0;
  std::atomic<bool> isStopping_{false};
  std::thread worker_;
};

}  // namespace engine
