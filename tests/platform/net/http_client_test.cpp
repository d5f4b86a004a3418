#include "platform/net/http_client.h"

#include <chrono>
#include <limits>
#include <thread>

#include "local_http_server.h"
#include "platform/core/debug.h"
#include "platform/net/url_text.h"
#include "support/headless_scene.h"

using namespace engine;
using testing_support::HeadlessScene;
using Clock = std::chrono::steady_clock;

namespace {

class HttpClientTest : public HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    HttpClient::Install();
  }
  void TearDown() override {
    HttpClient::Shutdown();
    HeadlessScene::TearDown();
  }

  // Steps frames (the client polls in PreUpdate) until `handle` is done or `seconds` of real time pass.
  int StepUntilDone(const HttpHandle& handle, double seconds = 5.0) {
    int frames = 0;
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!handle.isDone() && Clock::now() < deadline) {
      Step();
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return frames;
  }

  HttpResponse Fetch(HttpRequest request) {
    HttpHandle handle = HttpClient::Get(std::move(request));
    StepUntilDone(handle);
    EXPECT_TRUE(handle.isDone());
    return handle.response();
  }

  static HttpRequest Plain(std::string url, float timeout = 5.0f) { return {std::move(url), timeout, true}; }

  LocalHttpServer server;
};

}  // namespace

TEST_F(HttpClientTest, SuccessDeliversBodyAndHeadersOnTheMainThread) {
  server.Answer("/config", CannedAnswer(200, R"({"IsEnabled": true})", {{"X-Spire", "yes"}}));
  int calls = 0;
  std::thread::id calledOn;
  HttpHandle handle = HttpClient::Get(Plain(server.Url("/config")), [&](const HttpResponse& response) {
    ++calls;
    calledOn = std::this_thread::get_id();
    EXPECT_TRUE(response.success);
  });
  EXPECT_FALSE(handle.isDone()) << "never answered inside Get";
  StepUntilDone(handle);
  ASSERT_TRUE(handle.isDone());
  const HttpResponse& response = handle.response();
  EXPECT_TRUE(response.success) << response.error;
  EXPECT_EQ(response.statusCode, 200);
  EXPECT_EQ(response.body, R"({"IsEnabled": true})");
  EXPECT_TRUE(response.error.empty());
  ASSERT_NE(response.headers.Find("date"), nullptr) << "lookup ignores case";
  EXPECT_EQ(*response.headers.Find("DATE"), "Tue, 15 Nov 1994 08:12:31 GMT");
  EXPECT_EQ(*response.headers.Find("x-spire"), "yes");
  EXPECT_EQ(response.headers.Find("X-Missing"), nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(HttpClient::pendingCount(), 0);
}

TEST_F(HttpClientTest, FailuresAreReportedNotSilent) {
  std::string big(kMaxHttpBodyBytes + 1, 'x');
  server.Answer("/big", CannedAnswer(200, big));
  server.Answer("/big-stream", CannedAnswer(200, big, {}, false));
  server.Answer("/limit", CannedAnswer(200, std::string(kMaxHttpBodyBytes, 'y')));
  server.Answer("/loop", CannedAnswer(302, "", {{"Location", "/loop"}}));
  struct Case {
    const char* path;
    long status;
    const char* error;  // start of the error text; empty = success
  };
  const Case cases[] = {
      {"/missing", 404, "HTTP 404"},
      {"/big", 200, "response body over 65536 bytes"},         // refused from Content-Length
      {"/big-stream", 200, "response body over 65536 bytes"},  // refused while it streams in
      {"/limit", 200, ""},                                     // exactly at the cap is fine
      {"/loop", 302, "Maximum (3) redirects followed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpResponse response = Fetch(Plain(server.Url(c.path)));
    EXPECT_EQ(response.success, c.error[0] == '\0');
    EXPECT_EQ(response.statusCode, c.status);
    EXPECT_EQ(response.error.rfind(c.error, 0), 0u) << response.error;
    if (!response.success && c.status == 200) {
      EXPECT_TRUE(response.body.empty()) << "no half bodies";
    }
  }
  EXPECT_EQ(Fetch(Plain(server.Url("/missing"))).body, "not found") << "an error page is still readable";
}

TEST_F(HttpClientTest, TimesOutAfterTheLimitWithoutHoldingFrames) {
  server.Answer("/slow", CannedAnswer::Stalling());
  auto started = Clock::now();
  HttpHandle handle = HttpClient::Get(Plain(server.Url("/slow"), 0.5f));
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(50)) << "Get does not wait for the network";
  int frames = StepUntilDone(handle);
  double waited = std::chrono::duration<double>(Clock::now() - started).count();
  ASSERT_TRUE(handle.isDone());
  EXPECT_TRUE(handle.response().timedOut);
  EXPECT_FALSE(handle.response().success);
  EXPECT_EQ(handle.response().error, "timed out after 0.5 s");
  EXPECT_GE(waited, 0.45);
  EXPECT_LT(waited, 2.0);
  EXPECT_GT(frames, 20) << "frames kept running while waiting";
}

TEST_F(HttpClientTest, HostileAnswersFailWithAClearReasonAndKeepNoBody) {
  server.Answer("/half", CannedAnswer::StallingMidBody(R"({"IsEnabled": tr)"));
  server.Answer("/huge-header", CannedAnswer(200, "ok", {{"X-Big", std::string(1 << 20, 'h')}}));
  HeaderList many;
  for (int i = 0; i < 2000; ++i) many.emplace_back("X-Many-" + std::to_string(i), std::string(60, 'm'));
  server.Answer("/many-headers", CannedAnswer(200, "ok", many));
  struct Case {
    const char* path;
    const char* error;
    bool timedOut;
  };
  const Case cases[] = {
      {"/half", "timed out after 0.5 s", true},
      {"/huge-header", "response headers over 65536 bytes", false},
      {"/many-headers", "response headers over 65536 bytes", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    HttpResponse response = Fetch(Plain(server.Url(c.path), 0.5f));
    EXPECT_FALSE(response.success);
    EXPECT_EQ(response.error, c.error);
    EXPECT_EQ(response.timedOut, c.timedOut);
    EXPECT_TRUE(response.body.empty()) << "a partial body is dropped: " << response.body;
  }
}

TEST(HttpTimeout, AHugeTimeOutIsClampedNeverTurnedOff) {
  // curl reads 0 (or a value it refuses) as "no time-out at all".
  const std::pair<float, long> cases[] = {
      {0.0001f, 1L},
      {0.5f, 500L},
      {10.0f, 10'000L},
      {kMaxHttpTimeoutSeconds, static_cast<long>(kMaxHttpTimeoutSeconds) * 1000L},
      {1e30f, static_cast<long>(kMaxHttpTimeoutSeconds) * 1000L},
      {std::numeric_limits<float>::max(), static_cast<long>(kMaxHttpTimeoutSeconds) * 1000L},
  };
  for (auto [seconds, milliseconds] : cases) EXPECT_EQ(TimeoutMilliseconds(seconds), milliseconds) << seconds;
}

TEST_F(HttpClientTest, RefusedRequestsNeverReachTheNetwork) {
  struct Case {
    HttpRequest request;
    const char* error;
  };
  const Case cases[] = {
      {{server.Url("/config")}, "plain http refused"},           {{"  "}, "empty address"},
      {{"ftp://127.0.0.1/file"}, "unsupported address"},         {{"127.0.0.1/config"}, "unsupported address"},
      {{server.Url("/config"), 0.0f, true}, "invalid time-out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.url);
    int calls = 0;
    HttpHandle handle = HttpClient::Get(c.request, [&](const HttpResponse&) { ++calls; });
    StepUntilDone(handle);
    EXPECT_EQ(handle.response().error, c.error);
    EXPECT_FALSE(handle.response().success);
    EXPECT_EQ(calls, 1) << "refusals arrive through the callback like any failure";
  }
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, AbortedRequestNeverCallsBack) {
  server.Answer("/slow", CannedAnswer::Stalling());
  int calls = 0;
  HttpHandle handle = HttpClient::Get(Plain(server.Url("/slow"), 5.0f), [&](const HttpResponse&) { ++calls; });
  while (server.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  handle.Abort();
  auto deadline = Clock::now() + std::chrono::seconds(2);
  while (HttpClient::pendingCount() > 0 && Clock::now() < deadline) Step();
  EXPECT_EQ(HttpClient::pendingCount(), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(handle.isDone());
}

TEST_F(HttpClientTest, FailureLogHidesCredentialsAndQuery) {
  std::string logged;
  Debug::SetListener([&](LogLevel, std::string_view text) { logged = text; });
  std::string url = "http://player:hunter2@127.0.0.1:" + std::to_string(server.port()) + "/missing?token=abc#top";
  Fetch(Plain(url));
  Debug::SetListener(nullptr);
  EXPECT_EQ(logged, "HTTP GET http://127.0.0.1:" + std::to_string(server.port()) + "/missing failed: HTTP 404");
}

TEST(UrlText, RedactsUserPasswordQueryAndFragment) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://tok3n@files.example.com/a/b/c.json", "https://files.example.com/a/b/c.json"},
      {"https://u:p@host:8443/x?key=1", "https://host:8443/x"},
      {"https://host/path?q=a@b", "https://host/path"},
      {"https://host/p@th", "https://host/p@th"},
      {"https://user@host", "https://host"},
      {"https://host/#frag", "https://host/"},
      {"", ""},
  };
  for (auto [url, redacted] : cases) EXPECT_EQ(RedactUrl(url), redacted) << url;
  EXPECT_EQ(UrlScheme("HTTPS://host"), "https");
  EXPECT_EQ(UrlScheme("host/path"), "");
}
