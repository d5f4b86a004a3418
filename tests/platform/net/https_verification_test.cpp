// Certificate checks are on: an https server with a self-signed certificate is refused.
// The server is `openssl s_server`, started for the test and stopped by its process id.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/net/http_client.h"
#include "support/headless_scene.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

int FreePort() {
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

bool Accepts(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(s);
  return ok;
}

class SelfSignedServer : public testing_support::HeadlessScene {
 protected:
  void SetUp() override {
    HeadlessScene::SetUp();
    if (std::system("command -v openssl > /dev/null 2>&1") != 0) GTEST_SKIP() << "openssl not installed";
    char folder[] = "/tmp/spire_tls_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    _folder = folder;
    std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
        "-subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
        _folder + "/key.pem -out " + _folder + "/cert.pem > /dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    _port = FreePort();
    _server = fork();
    if (_server == 0) {
      std::string accept = "127.0.0.1:" + std::to_string(_port);
      std::string cert = _folder + "/cert.pem", key = _folder + "/key.pem";
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert.c_str(), "-key", key.c_str(),
             "-www", "-quiet", nullptr);
      _exit(127);
    }
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!Accepts(_port) && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(Accepts(_port)) << "s_server did not start";
    HttpClient::Install();
  }
  void TearDown() override {
    HttpClient::Shutdown();
    if (_server > 0) {
      kill(_server, SIGTERM);
      waitpid(_server, nullptr, 0);
    }
    if (!_folder.empty()) std::system(("rm -rf " + _folder).c_str());
    HeadlessScene::TearDown();
  }

  std::string _folder;
  int _port = 0;
  pid_t _server = -1;
};

}  // namespace

TEST_F(SelfSignedServer, UntrustedCertificateIsRefused) {
  HttpHandle handle = HttpClient::Get({"https://127.0.0.1:" + std::to_string(_port) + "/", 5.0f});
  auto deadline = Clock::now() + std::chrono::seconds(5);
  while (!handle.isDone() && Clock::now() < deadline) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(handle.isDone());
  EXPECT_FALSE(handle.response().success);
  EXPECT_EQ(handle.response().statusCode, 0);
  EXPECT_NE(handle.response().error.find("certificate"), std::string::npos) << handle.response().error;
}
