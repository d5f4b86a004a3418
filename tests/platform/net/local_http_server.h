#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for tests: canned answers by path, a path that stalls, and a
// record of the paths asked for.
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct CannedAnswer {
  explicit CannedAnswer(int status = 200, std::string body = "", HeaderList headers = {}, bool sendLength = true)
      : status(status), body(std::move(body)), headers(std::move(headers)), sendLength(sendLength) {}
  // Reads the request, then answers nothing until the server stops.
  static CannedAnswer Stalling() {
    CannedAnswer answer;
    answer.stall = true;
    return answer;
  }
  // Sends the head and `part`, announcing twice as much body, then answers nothing more until the server stops.
  static CannedAnswer StallingMidBody(std::string part) {
    CannedAnswer answer(200, std::move(part));
    answer.stallMidBody = true;
    return answer;
  }
  int status;
  std::string body;
  HeaderList headers;
  bool sendLength;  // false: no Content-Length, the body simply ends with the connection
  bool stall = false;
  bool stallMidBody = false;
};

class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  int port() const { return _port; }
  std::string Url(const std::string& path) const;
  void Answer(const std::string& path, CannedAnswer answer);
  // Paths of the requests received so far, in order.
  std::vector<std::string> requests();

 private:
  void Serve();
  void Handle(int connection);

  int _listener = -1;
  int _port = 0;
  std::mutex _mutex;
  std::condition_variable _stopped;
  bool _stopping = false;
  std::map<std::string, CannedAnswer> _answers;
  std::vector<std::string> _requests;
  std::vector<std::thread> _connections;
  std::thread _acceptor;
};
