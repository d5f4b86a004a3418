#include "platform/core/outside_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace engine {

namespace {
using nlohmann::json;

// Builds the document like the library's own parser, but refuses deep nesting and overflowing numbers
// and remembers the field being read so the error can name it.
class BoundedJsonBuilder {
 public:
  BoundedJsonBuilder(json& root, JsonError& error) : _root(root), _error(error) {}

  bool null() { return Add(nullptr); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(json::number_integer_t value) { return Add(value); }
  bool number_unsigned(json::number_unsigned_t value) { return Add(value); }
  bool number_float(json::number_float_t value, const json::string_t&) { return Add(value); }
  bool string(json::string_t& value) { return Add(std::move(value)); }
  bool binary(json::binary_t& value) { return Add(std::move(value)); }
  bool start_object(size_t) { return Open(json::object()); }
  bool start_array(size_t) { return Open(json::array()); }
  bool key(json::string_t& name) {
    _open.back().key = std::move(name);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool parse_error(size_t, const std::string& lastToken, const nlohmann::detail::exception& e) {
    if (e.id == 406) return Fail("number too large: " + lastToken);  // the library's code for overflow
    _error = {"", "not valid JSON (" + std::string(e.what()) + ")"};
    return false;
  }

 private:
  struct Container {
    json value;
    std::string key;  // of the member being read, in an object
  };

  bool Add(json value) {
    if (_open.empty()) {
      _root = std::move(value);
    } else if (_open.back().value.is_object()) {
      _open.back().value[_open.back().key] = std::move(value);
    } else {
      _open.back().value.push_back(std::move(value));
    }
    return true;
  }
  bool Open(json container) {
    if (_open.size() >= kMaxJsonDepth) {
      // Appended piece by piece: GCC 12 at -O3 mistakes the concatenated temporaries for an overrun.
      std::string reason = "nested deeper than ";
      reason += std::to_string(kMaxJsonDepth);
      reason += " levels";
      return Fail(std::move(reason));
    }
    _open.push_back({std::move(container), ""});
    return true;
  }
  bool Close() {
    json done = std::move(_open.back().value);
    _open.pop_back();
    return Add(std::move(done));
  }

  bool Fail(std::string reason) {
    std::string field;
    for (const auto& open : _open) {
      if (open.value.is_object()) {
        if (!field.empty()) field += '.';
        field += open.key;
      } else {
        field += '[';
        field += std::to_string(open.value.size());
        field += ']';
      }
    }
    _error = {OneLine(field), OneLine(reason)};
    return false;
  }

  json& _root;
  JsonError& _error;
  std::vector<Container> _open;  // the containers being read, outermost first
};
}  // namespace

std::optional<nlohmann::json> ParseOutsideJson(std::string_view text, JsonError* error) {
  json root;
  BoundedJsonBuilder builder(root, *error);
  if (!json::sax_parse(text, &builder)) return std::nullopt;
  return root;
}

namespace {
OutsideFile Refused(std::string reason) { return {OutsideFile::Status::Refused, "", std::move(reason)}; }

std::string TooLarge() { return "is larger than " + std::to_string(kMaxOutsideFileBytes >> 20) + " MiB"; }

// Closes the descriptor on every way out.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

OutsideFile ReadOutsideFile(const std::string& path) {
  // Looked at before opening: opening a FIFO or a device can itself wait or act.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {OutsideFile::Status::Missing, "", "does not exist"};
    return Refused("cannot be read (" + std::string(std::strerror(errno)) + ")");
  }
  if (!S_ISREG(info.st_mode)) return Refused("is not a regular file");
  // Non-blocking and checked again once open, in case the path was swapped for a FIFO in between.
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) return Refused("cannot be opened (" + std::string(std::strerror(errno)) + ")");
  if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return Refused("is not a regular file");
  if (static_cast<unsigned long long>(info.st_size) > kMaxOutsideFileBytes) return Refused(TooLarge());
  // Read to the cap and one byte past it, since the file may grow while it is read.
  std::string text(static_cast<size_t>(info.st_size) + 1, '\0');
  size_t used = 0;
  for (;;) {
    if (used == text.size()) {
      if (text.size() > kMaxOutsideFileBytes) return Refused(TooLarge());
      text.resize(std::min(text.size() * 2, kMaxOutsideFileBytes + 1));
    }
    ssize_t got = ::read(file.fd, text.data() + used, text.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Refused("cannot be read (" + std::string(std::strerror(errno)) + ")");
    if (got == 0) break;
    used += static_cast<size_t>(got);
  }
  text.resize(used);
  return {OutsideFile::Status::Read, std::move(text), ""};
}

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine
