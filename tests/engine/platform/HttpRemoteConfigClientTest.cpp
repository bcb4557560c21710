// The remote-configuration client against a real socket: a tiny HTTP/1.1
// server on 127.0.0.1 (ephemeral port, its own thread, canned answers per
// path) and files from a scratch folder. Answers must arrive only when the
// client is pumped, on the test's (main) thread.
#include "engine/platform/HttpRemoteConfigClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

struct Canned {
  Canned() = default;
  Canned(int status, std::string body, std::vector<std::string> headers = {},
         std::chrono::milliseconds delay = std::chrono::milliseconds(0), bool isLengthOmitted = false)
      : status(status), body(std::move(body)), headers(std::move(headers)), delay(delay),
        isLengthOmitted(isLengthOmitted) {}

  int status = 200;
  std::string body;
  std::vector<std::string> headers;
  std::chrono::milliseconds delay{0};
  bool isLengthOmitted = false;  // body until the connection closes
};

// One connection at a time, which is all a client with one fetch in flight needs.
class TinyHttpServer {
 public:
  TinyHttpServer() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    const bool isBound = ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                         ::listen(listenFd_, 8) == 0;
    socklen_t length = sizeof(address);
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    EXPECT_TRUE(isBound) << "the test server could not listen on 127.0.0.1";
    thread_ = std::thread([this] { Serve(); });
  }
  ~TinyHttpServer() {
    isStopping_ = true;
    thread_.join();
    ::close(listenFd_);
  }

  void Route(const std::string& path, Canned answer) {
    const std::lock_guard lock(mutex_);
    routes_[path] = std::move(answer);
  }
  std::string Url(const std::string& pathAndQuery) const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
  }
  int Port() const { return port_; }
  int Requests(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
  }

 private:
  void Serve() {
    while (!isStopping_) {
      pollfd waiting{listenFd_, POLLIN, 0};
      if (::poll(&waiting, 1, 10) <= 0) {
        continue;
      }
      const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd >= 0) {
        Handle(fd);
        ::close(fd);
      }
    }
  }

  void Handle(int fd) {
    std::string request;
    const auto giveUp = std::chrono::steady_clock::now() + 2s;
    while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < giveUp &&
           !isStopping_) {
      pollfd readable{fd, POLLIN, 0};
      if (::poll(&readable, 1, 10) <= 0) {
        continue;
      }
      char buffer[2048];
      const ssize_t got = ::recv(fd, buffer, sizeof(buffer), 0);
      if (got <= 0) {
        return;
      }
      request.append(buffer, static_cast<std::size_t>(got));
    }
    const auto pathStart = request.find(' ');
    const auto pathEnd = request.find_first_of(" ?", pathStart + 1);
    if (pathStart == std::string::npos || pathEnd == std::string::npos) {
      return;
    }
    const std::string path = request.substr(pathStart + 1, pathEnd - pathStart - 1);
    Canned answer;
    {
      const std::lock_guard lock(mutex_);
      ++counts_[path];
      const auto it = routes_.find(path);
      answer = it != routes_.end() ? it->second : Canned{404, "no such page", {}, 0ms, false};
    }
    for (auto waited = 0ms; waited < answer.delay && !isStopping_; waited += 10ms) {
      pollfd hangUp{fd, POLLRDHUP, 0};
      if (::poll(&hangUp, 1, 10) > 0) {
        return;  // the client gave up (time-out, abort)
      }
    }
    std::string response = "HTTP/1.1 " + std::to_string(answer.status) + " Canned\r\nConnection: close\r\n";
    for (const std::string& header : answer.headers) {
      response += header + "\r\n";
    }
    if (!answer.isLengthOmitted) {
      response += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    }
    response += "\r\n" + answer.body;
    std::size_t sent = 0;
    while (sent < response.size()) {
      // MSG_NOSIGNAL: a client that gave up must not kill the test with SIGPIPE.
      const ssize_t n = ::send(fd, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) {
        return;
      }
      sent += static_cast<std::size_t>(n);
    }
  }

  int listenFd_ = -1;
  int port_ = 0;
  std::atomic<bool> isStopping_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Canned> routes_;
  std::map<std::string, int> counts_;
};

// Pumps on this thread until done() or a real-time limit (the network is real here).
bool PumpUntil(HttpRemoteConfigClient& client, const std::function<bool()>& done, std::chrono::seconds limit = 5s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) {
      return false;
    }
    std::this_thread::sleep_for(1ms);
    client.Pump(0.0);
  }
  return true;
}

RemoteConfigFetchSettings Quick(double timeoutSeconds = 2.0, double cacheSeconds = 0.0) {
  RemoteConfigFetchSettings settings;
  settings.timeoutSeconds = timeoutSeconds;
  settings.cacheExpirationSeconds = cacheSeconds;
  return settings;
}

// One fetch to its answer; the callback must not run before the first pump.
RemoteConfigFetchInfo FetchNow(HttpRemoteConfigClient& client, const RemoteConfigFetchSettings& settings = Quick()) {
  std::optional<RemoteConfigFetchInfo> answer;
  client.Fetch(settings, [&answer](const RemoteConfigFetchInfo& result) { answer = result; });
  EXPECT_FALSE(answer.has_value()) << "a completion ran inside Fetch";
  EXPECT_TRUE(PumpUntil(client, [&answer] { return answer.has_value(); })) << "no answer";
  return answer.value_or(RemoteConfigFetchInfo{});
}

bool ActivateNow(HttpRemoteConfigClient& client) {
  std::optional<bool> changed;
  client.Activate([&changed](bool isActivated) { changed = isActivated; });
  EXPECT_FALSE(changed.has_value());
  client.Pump(0.0);
  return changed.value_or(false);
}

class HttpRemoteConfigClientTest : public ::testing::Test {
 protected:
  TinyHttpServer server;
};

TEST_F(HttpRemoteConfigClientTest, ServedObjectBecomesTheActiveValuesOnlyAfterActivation) {
  server.Route("/config", {200, R"({"A": 5, "B": "text", "Neg": -3})", {"Content-Type: application/json"}});
  HttpRemoteConfigClient client(server.Url("/config"));
  bool isDefaultsDone = false;
  client.SetDefaults({{"A", "1"}, {"C", "9"}}, [&] { isDefaultsDone = true; });
  EXPECT_FALSE(isDefaultsDone);
  EXPECT_EQ(client.LastFetch().status, RemoteConfigFetchStatus::Pending);

  std::optional<RemoteConfigFetchInfo> answer;
  client.Fetch(Quick(), [&](const RemoteConfigFetchInfo& result) { answer = result; });
  // The worker may well have answered by now; only a pump lets it in.
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(client.LastFetch().status, RemoteConfigFetchStatus::Pending);
  ASSERT_TRUE(PumpUntil(client, [&] { return answer.has_value(); }));
  EXPECT_TRUE(isDefaultsDone);
  EXPECT_EQ(answer->status, RemoteConfigFetchStatus::Success);
  EXPECT_EQ(client.LastFetch().status, RemoteConfigFetchStatus::Success);

  EXPECT_EQ(client.GetString("A"), "1") << "fetched values wait for activation";
  EXPECT_TRUE(ActivateNow(client));
  EXPECT_EQ(client.GetString("A"), "5");
  EXPECT_EQ(client.GetString("B"), "text");
  EXPECT_EQ(client.GetString("Neg"), "-3");
  EXPECT_EQ(client.GetString("C"), "9") << "a key the server did not send keeps its default";
  EXPECT_EQ(client.GetString("D"), std::nullopt);
  EXPECT_FALSE(ActivateNow(client)) << "nothing new to activate";
}

TEST_F(HttpRemoteConfigClientTest, EveryUnusableAnswerIsAFailureWithAReason) {
  const std::string big(HttpRemoteConfigClient::kDefaultMaxBodyBytes + 10, ' ');
  struct Case {
    const char* path;
    Canned answer;
    const char* reasonPart;
  };
  const std::vector<Case> cases = {
      {"/error", {500, "{}"}, "HTTP status 500"},
      {"/missing", {404, "{}"}, "HTTP status 404"},
      {"/busy-no-retry", {429, "{}"}, "HTTP status 429"},
      {"/unavailable-date", {503, "{}", {"Retry-After: Wed, 21 Oct 2015 07:28:00 GMT"}}, "HTTP status 503"},
      {"/not-json", {200, "{\"A\": 5,"}, "not valid JSON"},
      {"/array", {200, "[1, 2]"}, "not a JSON object"},
      {"/fraction", {200, R"({"A": 5, "B": 1.5})"}, "\"B\" is neither an integer nor a text"},
      {"/nested", {200, R"({"A": {"x": 1}})"}, "\"A\" is neither"},
      {"/flag", {200, R"({"A": true})"}, "\"A\" is neither"},
      {"/null", {200, R"({"A": null})"}, "\"A\" is neither"},
      {"/big", {200, "{\"A\": 1}" + big}, "larger than 65536 bytes"},
      {"/big-unsized", {200, "{\"A\": 1}" + big, {}, 0ms, true}, "larger than 65536 bytes"},
      {"/to-file", {302, "", {"Location: file:///etc/hostname"}}, "network error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    server.Route(c.path, c.answer);
    HttpRemoteConfigClient client(server.Url(c.path));
    client.SetDefaults({{"A", "default"}}, nullptr);
    const RemoteConfigFetchInfo answer = FetchNow(client);
    EXPECT_EQ(answer.status, RemoteConfigFetchStatus::Failed);
    EXPECT_NE(answer.failureReason.find(c.reasonPart), std::string::npos) << answer.failureReason;
    EXPECT_FALSE(ActivateNow(client));
    EXPECT_EQ(client.GetString("A"), "default") << "nothing of a failed answer is kept";
  }
}

TEST_F(HttpRemoteConfigClientTest, RetryAfterOn429Or503ThrottlesAndLaterFetchesWaitItOut) {
  for (const int status : {429, 503}) {
    SCOPED_TRACE(status);
    const std::string path = "/throttle" + std::to_string(status);
    server.Route(path, {status, "slow down", {"Retry-After: 120"}});
    HttpRemoteConfigClient client(server.Url(path));
    const auto before = std::chrono::system_clock::now();
    const RemoteConfigFetchInfo answer = FetchNow(client);
    ASSERT_EQ(answer.status, RemoteConfigFetchStatus::Throttled);
    EXPECT_GE(answer.throttledUntil, before + 119s);
    EXPECT_LE(answer.throttledUntil, std::chrono::system_clock::now() + 121s);

    const RemoteConfigFetchInfo again = FetchNow(client);
    EXPECT_EQ(again.status, RemoteConfigFetchStatus::Throttled);
    EXPECT_EQ(again.throttledUntil, answer.throttledUntil);
    EXPECT_EQ(server.Requests(path), 1) << "inside the window the server is not asked";
  }
}

TEST_F(HttpRemoteConfigClientTest, AServerThatDoesNotAnswerInTimeFails) {
  server.Route("/slow", {200, R"({"A": 1})", {}, 3000ms});
  HttpRemoteConfigClient client(server.Url("/slow"));
  const RemoteConfigFetchInfo answer = FetchNow(client, Quick(0.2));
  EXPECT_EQ(answer.status, RemoteConfigFetchStatus::Failed);
  EXPECT_NE(answer.failureReason.find("timed out"), std::string::npos) << answer.failureReason;
}

TEST_F(HttpRemoteConfigClientTest, ASuccessIsReusedWithinTheCacheExpiryAndZeroAlwaysAsks) {
  server.Route("/config", {200, R"({"A": 5})"});
  HttpRemoteConfigClient client(server.Url("/config"));
  ASSERT_EQ(FetchNow(client).status, RemoteConfigFetchStatus::Success);
  EXPECT_EQ(FetchNow(client, Quick(2.0, 3600.0)).status, RemoteConfigFetchStatus::Success);
  EXPECT_EQ(server.Requests("/config"), 1);
  EXPECT_EQ(FetchNow(client, Quick(2.0, 0.0)).status, RemoteConfigFetchStatus::Success);
  EXPECT_EQ(server.Requests("/config"), 2);

  // A failure since does not erase the success the cache serves.
  server.Route("/config", {500, ""});
  EXPECT_EQ(FetchNow(client).status, RemoteConfigFetchStatus::Failed);
  EXPECT_EQ(FetchNow(client, Quick(2.0, 3600.0)).status, RemoteConfigFetchStatus::Success);
  EXPECT_EQ(server.Requests("/config"), 3);
}

TEST_F(HttpRemoteConfigClientTest, FetchesAskedWhileOneRunsShareItsAnswer) {
  server.Route("/config", {200, R"({"A": 5})", {}, 100ms});
  HttpRemoteConfigClient client(server.Url("/config"));
  int answers = 0;
  client.Fetch(Quick(), [&](const RemoteConfigFetchInfo& r) { answers += r.status == RemoteConfigFetchStatus::Success; });
  client.Fetch(Quick(), [&](const RemoteConfigFetchInfo& r) { answers += r.status == RemoteConfigFetchStatus::Success; });
  ASSERT_TRUE(PumpUntil(client, [&] { return answers == 2; }));
  EXPECT_EQ(server.Requests("/config"), 1);
}

TEST_F(HttpRemoteConfigClientTest, DestroyingTheClientMidFetchOrWithAnAnswerQueuedRunsNoCallback) {
  server.Route("/slow", {200, R"({"A": 1})", {}, 3000ms});
  server.Route("/fast", {200, R"({"A": 1})"});
  bool isCalled = false;
  {
    HttpRemoteConfigClient client(server.Url("/slow"));
    client.Fetch(Quick(10.0), [&](const RemoteConfigFetchInfo&) { isCalled = true; });
    const auto end = std::chrono::steady_clock::now() + 2s;
    while (server.Requests("/slow") == 0 && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(server.Requests("/slow"), 1) << "the transfer should be under way";
  }  // aborts the transfer and joins the worker
  {
    HttpRemoteConfigClient client(server.Url("/fast"));
    client.Fetch(Quick(), [&](const RemoteConfigFetchInfo&) { isCalled = true; });
    std::this_thread::sleep_for(200ms);  // the answer is (almost surely) queued; it is never pumped
  }
  EXPECT_FALSE(isCalled);
}

TEST(HttpRemoteConfigClientUrl, OnlyHttpHttpsAndAbsoluteFileUrlsAreAccepted) {
  struct Case {
    const char* url;
    bool isAccepted;
  };
  const std::vector<Case> cases = {
      {"http://example.com/config.json", true},
      {"https://example.com:8443/a/b?key=1", true},
      {"HTTPS://Example.com/", true},
      {"file:///tmp/config.json", true},
      {"file://localhost/tmp/a%20b.json", true},
      {"", false},
      {"example.com/config.json", false},
      {"ftp://example.com/config.json", false},
      {"gopher://example.com/", false},
      {"http:///config.json", false},
      {"http://exa mple.com/", false},
      {"file://config.json", false},
      {"file://otherhost/tmp/a.json", false},
      {"file:relative.json", false},
      {"file:///tmp/a%2.json", false},
      {"file:///tmp/a%00b.json", false},
      {"file:///tmp/a.json?x=1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const auto problem = HttpRemoteConfigClient::Validate(c.url);
    EXPECT_EQ(!problem.has_value(), c.isAccepted) << problem.value_or("");
    std::string error;
    const auto made = HttpRemoteConfigClient::Create(c.url, error);
    EXPECT_EQ(made != nullptr, c.isAccepted);
    if (!c.isAccepted) {
      EXPECT_FALSE(error.empty());
      EXPECT_THROW(HttpRemoteConfigClient{c.url}, std::invalid_argument);
    }
  }
  const auto problem = HttpRemoteConfigClient::Validate("ftp://me:pa55@example.com/c.json?key=S3CRET");
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->find("\"ftp\""), std::string::npos) << *problem;
  EXPECT_EQ(problem->find("pa55"), std::string::npos) << *problem;
  EXPECT_EQ(problem->find("S3CRET"), std::string::npos) << *problem;
}

TEST_F(HttpRemoteConfigClientTest, LogsShowSchemeHostAndPathButNeverTheQueryOrCredentials) {
  server.Route("/fail", {500, ""});
  server.Route("/ok", {200, R"({"A": 1})"});
  testsupport::LogCapture log;
  for (const char* path : {"/fail", "/ok"}) {
    const std::string url = "http://agent:hunter2@127.0.0.1:" + std::to_string(server.Port()) + path +
                            "?key=S3CRET-KEY#frag";
    HttpRemoteConfigClient client(url);
    EXPECT_EQ(client.SafeUrl(), server.Url(path));
    const RemoteConfigFetchInfo answer = FetchNow(client);
    EXPECT_EQ(answer.failureReason.find("S3CRET"), std::string::npos);
  }
  const std::string text = log.Text();
  EXPECT_NE(text.find(server.Url("/fail")), std::string::npos) << text;
  EXPECT_NE(text.find(server.Url("/ok")), std::string::npos) << text;
  EXPECT_EQ(text.find("S3CRET"), std::string::npos) << text;
  EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
  EXPECT_EQ(text.find("agent"), std::string::npos) << text;
}

TEST(HttpRemoteConfigClientFile, ARegularFileIsReadAndAnythingElseFails) {
  testsupport::ScratchDir dir;
  dir.Write("my config.json", R"({"A": 7, "B": "x"})");
  dir.Write("broken.json", R"({"A": )");
  dir.Write("big.json", "{\"A\": 1}" + std::string(HttpRemoteConfigClient::kDefaultMaxBodyBytes, ' '));
  std::filesystem::create_directories(dir.path() / "folder.json");
  const std::string fifo = (dir.path() / "pipe.json").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

  const std::string base = "file://" + dir.path().string() + "/";
  {
    HttpRemoteConfigClient client(base + "my%20config.json");
    ASSERT_EQ(FetchNow(client).status, RemoteConfigFetchStatus::Success) << client.LastFetch().failureReason;
    EXPECT_TRUE(ActivateNow(client));
    EXPECT_EQ(client.GetString("A"), "7");
    EXPECT_EQ(client.GetString("B"), "x");
  }
  struct Case {
    const char* name;
    const char* reasonPart;
  };
  for (const Case& c : std::vector<Case>{{"folder.json", "not a regular file"},
                                         {"pipe.json", "not a regular file"},
                                         {"absent.json", "cannot open the file"},
                                         {"broken.json", "not valid JSON"},
                                         {"big.json", "larger than"}}) {
    SCOPED_TRACE(c.name);
    HttpRemoteConfigClient client(base + c.name);
    const RemoteConfigFetchInfo answer = FetchNow(client);
    EXPECT_EQ(answer.status, RemoteConfigFetchStatus::Failed);
    EXPECT_NE(answer.failureReason.find(c.reasonPart), std::string::npos) << answer.failureReason;
  }
}

// A port on 127.0.0.1 that nobody listens on (bound once, then closed): connecting is refused at once.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof(address);
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(fd);
  return ntohs(address.sin_port);
}

TEST(HttpRemoteConfigClientSecrets, ASecretThatTheMaskItselfContainsDoesNotHangTheFetch) {
  // A query of "." or "..." is a legal URL; the mask "..." contains it, so the
  // scrubbing must move past each mask it writes or it never ends.
  for (const char* query : {".", "..", "...", "1"}) {
    SCOPED_TRACE(query);
    const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/c?" + query;
    HttpRemoteConfigClient client(url);
    const RemoteConfigFetchInfo answer = FetchNow(client);
    EXPECT_EQ(answer.status, RemoteConfigFetchStatus::Failed);
    EXPECT_NE(answer.failureReason.find("network error"), std::string::npos) << answer.failureReason;
  }
}

TEST_F(HttpRemoteConfigClientTest, AVeryLongTimeOutIsALongTimeOutNotAnInstantOne) {
  server.Route("/slow", {200, R"({"A": 1})", {}, 150ms});
  for (const double timeout : {1e6, 1e12, 1e300, std::numeric_limits<double>::max()}) {
    SCOPED_TRACE(timeout);
    HttpRemoteConfigClient client(server.Url("/slow"));
    const RemoteConfigFetchInfo answer = FetchNow(client, Quick(timeout));
    EXPECT_EQ(answer.status, RemoteConfigFetchStatus::Success) << answer.failureReason;
  }
}

TEST(HttpRemoteConfigClientFile, DeeplyNestedAnswersFailWithoutExhaustingTheWorkersStack) {
  // Within a 1 MiB cap a hostile answer can nest half a million lists; the
  // failure message must not walk them recursively.
  constexpr std::size_t kCap = 1024 * 1024;
  constexpr std::size_t kDepth = kCap / 2 - 16;
  testsupport::ScratchDir dir;
  dir.Write("value.json", "{\"A\": " + std::string(kDepth, '[') + std::string(kDepth, ']') + "}");
  dir.Write("document.json", std::string(kDepth, '[') + std::string(kDepth, ']'));
  const std::string base = "file://" + dir.path().string() + "/";
  struct Case {
    const char* name;
    const char* reasonPart;
  };
  for (const Case& c : std::vector<Case>{{"value.json", "\"A\" is neither"}, {"document.json", "not a JSON object"}}) {
    SCOPED_TRACE(c.name);
    HttpRemoteConfigClient client(base + c.name, kCap);
    const RemoteConfigFetchInfo answer = FetchNow(client);
    EXPECT_EQ(answer.status, RemoteConfigFetchStatus::Failed);
    EXPECT_NE(answer.failureReason.find(c.reasonPart), std::string::npos) << answer.failureReason;
  }
}

TEST_F(HttpRemoteConfigClientTest, AServersKeyReachesTheReasonAndTheLogEscapedAndShort) {
  // A key is the server's text: raw, it could forge log lines or drive the terminal.
  const std::string key = "evil\\n[warning] forged\\u001b[2J" + std::string(500, 'k');
  server.Route("/keys", {200, "{\"" + key + "\": true}"});
  testsupport::LogCapture log;
  HttpRemoteConfigClient client(server.Url("/keys"));
  const RemoteConfigFetchInfo answer = FetchNow(client);
  ASSERT_EQ(answer.status, RemoteConfigFetchStatus::Failed);
  EXPECT_NE(answer.failureReason.find("\"evil\\n"), std::string::npos) << answer.failureReason;
  EXPECT_EQ(answer.failureReason.find('\n'), std::string::npos) << answer.failureReason;
  EXPECT_EQ(answer.failureReason.find('\x1b'), std::string::npos) << answer.failureReason;
  EXPECT_LT(answer.failureReason.size(), 200u) << answer.failureReason;
  EXPECT_EQ(log.Text().find("forged\x1b"), std::string::npos);
}

TEST_F(HttpRemoteConfigClientTest, AThrottleWindowOutlivesACacheHitInsideIt) {
  server.Route("/config", {200, R"({"A": 5})"});
  HttpRemoteConfigClient client(server.Url("/config"));
  ASSERT_EQ(FetchNow(client).status, RemoteConfigFetchStatus::Success);
  server.Route("/config", {429, "slow down", {"Retry-After: 120"}});
  ASSERT_EQ(FetchNow(client).status, RemoteConfigFetchStatus::Throttled);
  EXPECT_EQ(FetchNow(client, Quick(2.0, 3600.0)).status, RemoteConfigFetchStatus::Success) << "the cache still serves";
  const RemoteConfigFetchInfo again = FetchNow(client);
  EXPECT_EQ(again.status, RemoteConfigFetchStatus::Throttled);
  EXPECT_EQ(server.Requests("/config"), 2) << "the server asked to wait 120 s; it is not asked again inside them";
}

}  // namespace
}  // namespace engine
