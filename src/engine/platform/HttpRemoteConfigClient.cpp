// The URL is taken apart once, at construction, into what curl needs, the
// decoded path of a file:// source, the form logs may show and the parts that
// must never be shown. The worker owns a curl handle only for the length of
// one transfer; every answer, success or not, becomes an Answer that the main
// thread applies in Deliver.
#include "engine/platform/HttpRemoteConfigClient.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr double kFallbackTimeoutSeconds = 10.0;
// Longer time-outs are cut to a day, which keeps the milliseconds curl takes
// well inside a long (an "endless" 1e300 would otherwise wrap to nothing).
constexpr double kMaxTimeoutSeconds = 24.0 * 60.0 * 60.0;
// What a message shows of a server's text or value, at most.
constexpr std::size_t kShownChars = 40;
constexpr std::string_view kMask = "...";
constexpr long kMaxRedirects = 5;
// A Retry-After beyond a day is treated as a day: a typo on the server must
// not lock the game out for a year.
constexpr long long kMaxRetryAfterSeconds = 24 * 60 * 60;

// Pieces are kept as written, still percent-encoded, apart from the lower-cased scheme. The
// delimiters are dropped, but path keeps its leading slash.
struct UrlParts {
  std::string scheme;  // lower case
  std::string userInfo;
  std::string host;  // with the port, if any
  std::string path;
  std::string query;
  std::string fragment;
};

std::string Lower(std::string_view text) {
  std::string out(text);
  // std::tolower is undefined for negative values, hence the unsigned char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool ParseUrl(std::string_view url, UrlParts& parts) {
  const auto schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || schemeEnd == 0) {
    return false;
  }
  parts.scheme = Lower(url.substr(0, schemeEnd));
  std::string_view rest = url.substr(schemeEnd + 3);
  const auto authorityEnd = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, authorityEnd);
  rest = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
  // The last @ ends the user part, so an unescaped @ inside it stays in userInfo and does not
  // spill into host, which messages show.
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
    parts.userInfo = std::string(authority.substr(0, at));
    authority = authority.substr(at + 1);
  }
  parts.host = std::string(authority);
  // The fragment is cut off before the query is looked for, because a ? after the # belongs to the
  // fragment.
  if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
    parts.fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  if (const auto question = rest.find('?'); question != std::string_view::npos) {
    parts.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }
  parts.path = std::string(rest);
  return true;
}

// Leaves out user, query and fragment, so what they hold stays out of messages built from this
// form.
std::string SafeForm(const UrlParts& parts) { return parts.scheme + "://" + parts.host + parts.path; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// %XX decoding; false on a broken escape or an encoded NUL.
bool PercentDecode(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // An escape needs two more characters: in "a%4" the % is at index 1, and 1 + 2 reaches the
    // size of 3, so it is refused.
    if (i + 2 >= text.size()) {
      return false;
    }
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    // An encoded NUL would end the path early when it is handed to open as a C string, and another
    // file would be read.
    if (high < 0 || low < 0 || (high == 0 && low == 0)) {
      return false;
    }
    // For %41 this is 4 * 16 + 1 = 65, the letter A.
    out.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return true;
}

bool HasControlOrSpace(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

// Returns what is wrong as text, or nullopt for a usable URL, with parts filled in. Validate and
// the constructor both go through here, so they accept the same URLs.
std::optional<std::string> Check(std::string_view url, UrlParts& parts) {
  if (url.empty()) {
    return std::string("remote configuration URL is empty (use http://, https:// or file://)");
  }
  if (!ParseUrl(url, parts)) {
    // The text is not quoted here: without a split, its private pieces cannot be told from the
    // rest.
    return std::string("remote configuration URL must start with http://, https:// or file://");
  }
  const std::string safe = SafeForm(parts);
  if (parts.scheme != "http" && parts.scheme != "https" && parts.scheme != "file") {
    return "remote configuration URL " + safe + ": the scheme \"" + parts.scheme +
           "\" is not supported (use http://, https:// or file://)";
  }
  if (HasControlOrSpace(url)) {
    return "remote configuration URL " + safe + ": spaces and control characters must be written as %XX";
  }
  if (parts.scheme == "file") {
    if (!parts.host.empty() && Lower(parts.host) != "localhost") {
      return "remote configuration URL " + safe + ": a file:// URL names a file on this machine (file:///path)";
    }
    if (!parts.userInfo.empty() || !parts.query.empty() || !parts.fragment.empty()) {
      return "remote configuration URL " + safe + ": a file:// URL takes no user, query or fragment";
    }
    std::string decoded;
    if (parts.path.empty() || parts.path[0] != '/') {
      return "remote configuration URL " + safe + ": a file:// URL needs an absolute path (file:///path)";
    }
    // Only the success matters here and the decoded text is dropped; the constructor decodes the
    // path again for its own use.
    if (!PercentDecode(parts.path, decoded)) {
      return "remote configuration URL " + safe + ": a %XX escape in the path is broken";
    }
    return std::nullopt;
  }
  if (parts.host.empty()) {
    return "remote configuration URL " + safe + ": the host is missing";
  }
  return std::nullopt;
}

// "HTTP/1.1 503 ..." starts a response's headers (each redirect has its own).
bool IsStatusLine(std::string_view line) { return line.size() >= 5 && line.substr(0, 5) == "HTTP/"; }

// Header lines arrive from curl with their line ending, which this strips along with the padding.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
    text.remove_suffix(1);
  }
  return text;
}

// What the curl callbacks share during one transfer. isStopping must be set before the transfer
// starts, since OnProgress dereferences it without a check.
struct Transfer {
  std::string body;
  std::size_t maxBodyBytes = 0;
  bool isTooLarge = false;
  std::optional<long long> retryAfterSeconds;
  const std::atomic<bool>* isStopping = nullptr;
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Counts the bytes as they arrive, so the cap holds even if the server announces no length. With
  // a cap of 10 and 8 bytes held, a chunk of 2 is kept and one of 3 ends the transfer.
  if (transfer.body.size() + bytes > transfer.maxBodyBytes) {
    transfer.isTooLarge = true;
    return 0;  // curl stops with a write error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  const std::string_view line(data, bytes);
  if (IsStatusLine(line)) {
    // Forgets a Retry-After from a redirect, so that only the last response's header counts.
    transfer.retryAfterSeconds.reset();
    return bytes;
  }
  const auto colon = line.find(':');
  // Header names are case-insensitive, so the comparison is made in lower case.
  if (colon == std::string_view::npos || Lower(Trim(line.substr(0, colon))) != "retry-after") {
    return bytes;
  }
  // Only the delta-seconds form; an HTTP date is not read.
  const std::string_view value = Trim(line.substr(colon + 1));
  long long seconds = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
  // The number must fill the whole value: "120" is taken, while "120s", "-5" or a number too big
  // for long long is ignored. 172800 is cut to 86400.
  if (ec == std::errc{} && end == value.data() + value.size() && seconds >= 0) {
    transfer.retryAfterSeconds = std::min(seconds, kMaxRetryAfterSeconds);
  }
  return bytes;
}

int OnProgress(void* user, curl_off_t /*dlTotal*/, curl_off_t /*dlNow*/, curl_off_t /*ulTotal*/,
               curl_off_t /*ulNow*/) {
  const auto& transfer = *static_cast<const Transfer*>(user);
  // A non-zero result makes curl abort the transfer, so the destructor's join need not wait out
  // the whole time-out.
  return transfer.isStopping->load() ? 1 : 0;
}

void InitCurlOnce() {
  // Global set-up is not thread-safe in every libcurl; do it once, from the
  // thread that makes the first client, before any worker exists.
  static const bool isReady = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  // The static keeps the first result: a failed set-up is not tried again, but it is logged for
  // each HTTP client made.
  if (!isReady) {
    Log::Error("remote configuration: libcurl failed to initialise");
  }
}

// A server's text as a message may show it: quoted, every control and
// non-ASCII character escaped (no forged log lines, no terminal codes),
// cut after kShownChars.
std::string ShownText(const nlohmann::json& text) {
  // With the replace handler, invalid UTF-8 is substituted; the default handler would throw.
  std::string shown = text.dump(-1, ' ', /*ensure_ascii=*/true, nlohmann::json::error_handler_t::replace);
  if (shown.size() > kShownChars) {
    // Keeps 37 characters and adds three dots, 40 in all. The length is counted after escaping,
    // and as the text is plain ASCII by now, the cut cannot split a character.
    shown = shown.substr(0, kShownChars - 3) + "...";
  }
  return shown;
}

// A server's value as a message shows it. Lists and objects are only named:
// writing them out walks them recursively, and an answer within the size
// cap can nest deep enough to exhaust the worker's stack.
std::string ShownValue(const nlohmann::json& value) {
  if (value.is_array()) {
    return "a list";
  }
  if (value.is_object()) {
    return "an object";
  }
  return ShownText(value);
}

RemoteConfigFetchInfo Failed(std::string reason) {
  RemoteConfigFetchInfo info;
  info.status = RemoteConfigFetchStatus::Failed;
  info.failureReason = std::move(reason);
  return info;
}

}  // namespace

std::optional<std::string> HttpRemoteConfigClient::Validate(std::string_view url) {
  UrlParts parts;
  return Check(url, parts);
}

// Reports a bad URL through error and a null result, where the constructor would throw. On success
// error is left as it was.
std::unique_ptr<HttpRemoteConfigClient> HttpRemoteConfigClient::Create(std::string_view url, std::string& error,
                                                                       std::size_t maxBodyBytes) {
  if (auto problem = Validate(url)) {
    error = std::move(*problem);
    return nullptr;
  }
  return std::make_unique<HttpRemoteConfigClient>(url, maxBodyBytes);
}

HttpRemoteConfigClient::HttpRemoteConfigClient(std::string_view url, std::size_t maxBodyBytes)
    : url_(url), maxBodyBytes_(maxBodyBytes), completions_("remote configuration") {
  UrlParts parts;
  if (auto problem = Check(url, parts)) {
    throw std::invalid_argument(*problem);
  }
  safeUrl_ = SafeForm(parts);
  for (std::string* secret : {&parts.userInfo, &parts.query}) {
    // An empty secret must stay out: it would match at every position, and Scrubbed would never
    // finish, because each inserted mask moves the end of the text as far as the search advances.
    if (!secret->empty()) {
      secrets_.push_back(std::move(*secret));
    }
  }
  if (parts.scheme == "file") {
    source_ = Source::File;
    // The result can be ignored because Check has already decoded this same path successfully.
    PercentDecode(parts.path, filePath_);
  } else {
    source_ = Source::Http;
    InitCurlOnce();
  }
  waiters_.reserve(4);
}

HttpRemoteConfigClient::~HttpRemoteConfigClient() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock although it is atomic. Otherwise the worker could test its wait
    // condition, miss the change and go to sleep just after the notify, and the join would hang.
    isStopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) {
    // Must finish before the members go away, since the worker reads them and posts tasks that
    // capture this.
    worker_.join();
  }
  // Whatever the worker posted stays unrun.
  completions_.Clear();
}

// The posted tasks run here and change plain members without the lock, so Fetch, Activate and
// GetString must be called on the thread that pumps.
void HttpRemoteConfigClient::Pump(double /*realTime*/) { completions_.Drain(); }

void HttpRemoteConfigClient::SetDefaults(RemoteConfigValues defaults, std::function<void()> onDone) {
  // The defaults count at once; only the notification waits for a pump.
  defaults_ = std::move(defaults);
  if (onDone) {
    completions_.Post(std::move(onDone));
  }
}

void HttpRemoteConfigClient::Fetch(const RemoteConfigFetchSettings& settings,
                                   std::function<void(const RemoteConfigFetchInfo& result)> onDone) {
  // Queued before the check below, so a call that joins a running fetch is answered with it. A
  // call without a callback still starts a fetch.
  if (onDone) {
    waiters_.push_back(std::move(onDone));
  }
  if (isFetching_) {
    return;  // the answer under way serves this call too
  }
  isFetching_ = true;

  const auto now = std::chrono::steady_clock::now();
  const double expiry = settings.cacheExpirationSeconds;
  // The age is taken from the steady clock, so changing the system time does not stretch or end
  // it. With an expiry of 3600, a success 3000 seconds ago is reused; an expiry of zero, below
  // zero or NaN asks the source again.
  if (hasSuccess_ && expiry > 0.0 && std::chrono::duration<double>(now - lastSuccessAt_).count() <= expiry) {
    // isFetching_ stays true until this runs, so calls made before the next pump share the answer.
    // The stored values and hasUnactivated_ are left alone.
    completions_.Post([this] {
      isFetching_ = false;
      lastFetch_ = RemoteConfigFetchInfo{};
      lastFetch_.status = RemoteConfigFetchStatus::Success;
      AnswerWaiters();
    });
    return;
  }
  // The window is kept apart from lastFetch_: a cache hit inside it must not end it.
  if (std::chrono::system_clock::now() < throttledUntil_) {
    // Inside the window no request goes out and the caller is told when it ends. After a
    // Retry-After of 120, a fetch 60 seconds later is turned away here.
    completions_.Post([this] {
      isFetching_ = false;
      lastFetch_ = RemoteConfigFetchInfo{};
      lastFetch_.status = RemoteConfigFetchStatus::Throttled;
      lastFetch_.throttledUntil = throttledUntil_;
      AnswerWaiters();
    });
    return;
  }

  double timeout = settings.timeoutSeconds;
  // NaN fails every comparison, so it needs its own test. Infinity passes on to the cap below.
  if (std::isnan(timeout) || timeout <= 0.0) {
    timeout = kFallbackTimeoutSeconds;
  }
  timeout = std::min(timeout, kMaxTimeoutSeconds);
  Log::Debug("remote configuration: fetching {}", safeUrl_);
  StartWorker();
  {
    // The flag and the time-out change together under the lock, so the worker cannot pair a new
    // request with an old time-out. If it is not waiting yet, its wait condition finds the flag
    // set.
    const std::lock_guard lock(mutex_);
    hasRequest_ = true;
    requestTimeoutSeconds_ = timeout;
  }
  wake_.notify_one();
}

void HttpRemoteConfigClient::Activate(std::function<void(bool isActivated)> onDone) {
  // Queued behind completions already posted, so an answer waiting to be delivered is applied
  // first. If a fetch is still on its way, this takes over only what arrived earlier, and reports
  // false if there was nothing new.
  completions_.Post([this, done = std::move(onDone)] {
    const bool changed = hasUnactivated_;
    if (hasUnactivated_) {
      // The whole set is replaced, so a key that the server no longer sends falls back to its
      // default.
      active_ = fetched_;
      hasUnactivated_ = false;
    }
    if (done) {
      done(changed);
    }
  });
}

// Activated values win over defaults. Fetched values stay invisible here until Activate has taken
// them over.
std::optional<std::string> HttpRemoteConfigClient::GetString(std::string_view key) const {
  if (const auto it = active_.find(key); it != active_.end()) {
    return it->second;
  }
  if (const auto it = defaults_.find(key); it != defaults_.end()) {
    return it->second;
  }
  return std::nullopt;
}

// The thread is made at the first real request and then reused, so a client that never needs one
// has no thread.
void HttpRemoteConfigClient::StartWorker() {
  if (!worker_.joinable()) {
    worker_ = std::thread([this] { WorkerLoop(); });
  }
}

// Handles one request at a time. A single flag is enough because Fetch makes no new request until
// Deliver has cleared isFetching_.
void HttpRemoteConfigClient::WorkerLoop() {
  for (;;) {
    double timeout = 0.0;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return hasRequest_ || isStopping_.load(); });
      // Stopping wins over a request that is still waiting.
      if (isStopping_) {
        return;
      }
      hasRequest_ = false;
      timeout = requestTimeoutSeconds_;
    }
    // Runs without the lock, so neither Fetch nor the destructor has to wait for a transfer to get
    // it.
    Answer answer = Download(timeout);
    // A transfer cut short by the destructor comes back as a failure, which is dropped here.
    if (isStopping_) {
      return;
    }
    // The worker hands its answer over instead of storing it, which is why the result members need
    // no lock.
    completions_.Post([this, answer = std::move(answer)]() mutable { Deliver(std::move(answer)); });
  }
}

HttpRemoteConfigClient::Answer HttpRemoteConfigClient::Download(double timeoutSeconds) const {
  // The time-out applies to HTTP; reading a file does not use it.
  return source_ == Source::File ? ReadLocalFile() : DownloadHttp(timeoutSeconds);
}

HttpRemoteConfigClient::Answer HttpRemoteConfigClient::DownloadHttp(double timeoutSeconds) const {
  Answer answer;
  const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    answer.info = Failed("network error: libcurl could not make a transfer");
    return answer;
  }
  Transfer transfer;
  transfer.maxBodyBytes = maxBodyBytes_;
  transfer.isStopping = &isStopping_;
  char errorText[CURL_ERROR_SIZE] = {};
  // Rounds up and keeps at least 1, because curl takes 0 as no time-out at all. 2.5 seconds become
  // 2500 ms, and 0.0004 seconds become 1 ms.
  const long timeoutMs = std::max(1L, static_cast<long>(std::ceil(timeoutSeconds * 1000.0)));

  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  // Keeps curl from using signals for its time-outs, which do not mix with several threads.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Set as well because curl has a separate default limit for connecting, which could end the
  // attempt before a longer time-out does.
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // This machine's own services never go through a proxy from the environment.
  curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(handle, CURLOPT_USERAGENT, "railguard-remote-config/1");
  // Refuses at once when the announced length is over the cap; OnBody catches a body whose length
  // was not announced.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
  // Progress reports are off by default, and without them OnProgress would not run and could not
  // stop a transfer.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);

  const CURLcode code = curl_easy_perform(handle);
  if (code != CURLE_OK) {
    // OnBody's refusal reaches this point as an ordinary write error, so the flag is what
    // identifies an oversized body.
    if (transfer.isTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      answer.info = Failed("the answer is larger than " + std::to_string(maxBodyBytes_) + " bytes");
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      answer.info = Failed("no answer within " + std::to_string(timeoutMs) + " ms (timed out)");
    } else {
      std::string reason = std::string("network error: ") + curl_easy_strerror(code);
      if (errorText[0] != '\0') {
        reason += std::string(" (") + errorText + ")";
      }
      // curl's detail text may repeat pieces of the URL, so the secrets are masked before it is
      // stored or logged.
      answer.info = Failed(Scrubbed(std::move(reason)));
    }
    return answer;
  }
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  // curl counts an HTTP error page as a completed transfer, so the status has to be checked
  // separately.
  if (status >= 200 && status < 300) {
    return ParseBody(transfer.body);
  }
  // Without a usable Retry-After these two statuses fall through to an ordinary failure, which
  // opens no waiting window.
  if ((status == 429 || status == 503) && transfer.retryAfterSeconds) {
    answer.info.status = RemoteConfigFetchStatus::Throttled;
    answer.info.throttledUntil = std::chrono::system_clock::now() + std::chrono::seconds(*transfer.retryAfterSeconds);
    return answer;
  }
  answer.info = Failed("the server answered HTTP status " + std::to_string(status));
  return answer;
}

HttpRemoteConfigClient::Answer HttpRemoteConfigClient::ReadLocalFile() const {
  Answer answer;
  // Non-blocking, so a FIFO in place of the file cannot hang the worker before fstat refuses it.
  const int fd = ::open(filePath_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    answer.info = Failed(std::string("cannot open the file: ") + std::strerror(errno));
    return answer;
  }
  // Closes the descriptor on every return below.
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  // Asks about the open descriptor, not the path, so the file checked is the file read even if the
  // path is replaced meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    answer.info = Failed("not a regular file");
    return answer;
  }
  std::string body;
  // The extra byte tells a full file from an oversized one: with a cap of 100, a 100-byte file
  // gives a total of 100, while a 500-byte file stops at 101 and is refused.
  body.resize(maxBodyBytes_ + 1);
  std::size_t total = 0;
  while (total < body.size()) {
    const ssize_t got = ::read(fd, body.data() + total, body.size() - total);
    // A signal interrupted the read before any data came, so it is simply repeated.
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      answer.info = Failed(std::string("cannot read the file: ") + std::strerror(errno));
      return answer;
    }
    if (got == 0) {
      break;
    }
    total += static_cast<std::size_t>(got);
  }
  if (total > maxBodyBytes_) {
    answer.info = Failed("the answer is larger than " + std::to_string(maxBodyBytes_) + " bytes");
    return answer;
  }
  // Cuts off the unused zero bytes, which would make the JSON invalid.
  body.resize(total);
  return ParseBody(body);
}

HttpRemoteConfigClient::Answer HttpRemoteConfigClient::ParseBody(const std::string& body) const {
  Answer answer;
  // Bad text gives a discarded value instead of an exception, which would end the program if it
  // left the worker thread.
  const nlohmann::json document = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) {
    answer.info = Failed("the answer is not valid JSON");
    return answer;
  }
  if (!document.is_object()) {
    answer.info = Failed("the answer is not a JSON object of key -> value (found " + ShownValue(document) + ")");
    return answer;
  }
  for (auto it = document.begin(); it != document.end(); ++it) {
    const nlohmann::json& value = it.value();
    // Integers are stored as their decimal text, so {"lives": 3} gives "3". A value such as 3.0 or
    // true is not accepted.
    if (value.is_number_integer()) {
      answer.values.emplace(it.key(), value.dump());
    } else if (value.is_string()) {
      answer.values.emplace(it.key(), value.get<std::string>());
    } else {
      answer.info = Failed("the value of " + ShownText(it.key()) + " is neither an integer nor a text (found " +
                           ShownValue(value) + ")");
      // One bad value rejects the whole answer, so a half-read set is never delivered.
      answer.values.clear();
      return answer;
    }
  }
  answer.info.status = RemoteConfigFetchStatus::Success;
  return answer;
}

// Masks each stored secret wherever it occurs: with the secret k=1, "bad k=1 here" becomes "bad
// ... here".
std::string HttpRemoteConfigClient::Scrubbed(std::string text) const {
  for (const std::string& secret : secrets_) {
    // Past each mask: a secret such as "." occurs in the mask itself.
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kMask.size())) {
      text.replace(at, secret.size(), kMask);
    }
  }
  return text;
}

void HttpRemoteConfigClient::Deliver(Answer answer) {
  // Cleared before the waiters are called, so a Fetch from inside a callback starts anew and does
  // not join the finished one.
  isFetching_ = false;
  lastFetch_ = std::move(answer.info);
  switch (lastFetch_.status) {
    case RemoteConfigFetchStatus::Success:
      // Only fetched_ changes; active_ keeps serving the old values until Activate.
      fetched_ = std::move(answer.values);
      hasSuccess_ = true;
      hasUnactivated_ = true;
      lastSuccessAt_ = std::chrono::steady_clock::now();
      Log::Info("remote configuration: {} values fetched from {}", fetched_.size(), safeUrl_);
      break;
    case RemoteConfigFetchStatus::Throttled:
      throttledUntil_ = lastFetch_.throttledUntil;
      Log::Info("remote configuration: {} asks to wait before the next fetch", safeUrl_);
      break;
    case RemoteConfigFetchStatus::Failed:
      // A failure leaves the stored values and the time of the last success untouched, so both
      // remain usable.
      Log::Warn("remote configuration: fetch from {} failed: {}", safeUrl_, lastFetch_.failureReason);
      break;
    case RemoteConfigFetchStatus::Pending:
      break;
  }
  AnswerWaiters();
}

void HttpRemoteConfigClient::AnswerWaiters() {
  // A callback may fetch again: it then waits for the next answer.
  std::vector<std::function<void(const RemoteConfigFetchInfo&)>> answering;
  // Taking the list out first lets callbacks add to waiters_ without disturbing the loop below.
  answering.swap(waiters_);
  waiters_.reserve(answering.capacity());
  // A copy, so each waiter sees the same result whatever the callbacks do.
  const RemoteConfigFetchInfo result = lastFetch_;
  for (auto& waiter : answering) {
    waiter(result);
  }
}

}  // namespace engine
