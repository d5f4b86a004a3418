#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

LocalHttpServer::LocalHttpServer() {
  _listener = socket(AF_INET, SOCK_STREAM, 0);
  int yes = 1;
  setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(_listener, 16);
  socklen_t length = sizeof address;
  getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
  _port = ntohs(address.sin_port);
  _acceptor = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
  {
    std::lock_guard lock(_mutex);
    _stopping = true;
  }
  _stopped.notify_all();
  _acceptor.join();
  for (std::thread& connection : _connections) connection.join();
  close(_listener);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LocalHttpServer::Answer(const std::string& path, CannedAnswer answer) {
  std::lock_guard lock(_mutex);
  _answers[path] = std::move(answer);
}

std::vector<std::string> LocalHttpServer::requests() {
  std::lock_guard lock(_mutex);
  return _requests;
}

void LocalHttpServer::Serve() {
  for (;;) {
    {
      std::lock_guard lock(_mutex);
      if (_stopping) return;
    }
    pollfd waiting{_listener, POLLIN, 0};
    if (poll(&waiting, 1, 20) <= 0) continue;
    int connection = accept(_listener, nullptr, nullptr);
    if (connection < 0) continue;
    std::lock_guard lock(_mutex);
    _connections.emplace_back([this, connection] { Handle(connection); });
  }
}

void LocalHttpServer::Handle(int connection) {
  std::string request;
  char chunk[1024];
  while (request.find("\r\n\r\n") == std::string::npos) {
    ssize_t got = recv(connection, chunk, sizeof chunk, 0);
    if (got <= 0) break;
    request.append(chunk, static_cast<size_t>(got));
  }
  size_t pathStart = request.find(' ') + 1;
  std::string target = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
  std::string path = target.substr(0, target.find('?'));
  CannedAnswer answer(404, "not found");
  {
    std::unique_lock lock(_mutex);
    _requests.push_back(path);
    if (auto found = _answers.find(path); found != _answers.end()) answer = found->second;
    if (answer.stall) _stopped.wait_for(lock, std::chrono::seconds(10), [this] { return _stopping; });
  }
  if (!answer.stall) {
    size_t length = answer.stallMidBody ? answer.body.size() * 2 : answer.body.size();
    std::string reply = "HTTP/1.1 " + std::to_string(answer.status) + " Canned\r\nConnection: close\r\n" +
                        "Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n";
    if (answer.sendLength) reply += "Content-Length: " + std::to_string(length) + "\r\n";
    for (const auto& [name, value] : answer.headers) reply += name + ": " + value + "\r\n";
    reply += "\r\n" + answer.body;
    for (size_t sent = 0; sent < reply.size();) {
      ssize_t wrote = send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (wrote <= 0) break;
      sent += static_cast<size_t>(wrote);
    }
    if (answer.stallMidBody) {
      std::unique_lock lock(_mutex);
      _stopped.wait_for(lock, std::chrono::seconds(10), [this] { return _stopping; });
    }
  }
  close(connection);
}
