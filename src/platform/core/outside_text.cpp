#include "platform/core/outside_text.h"

#include <cstdio>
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
    if (_open.size() >= kMaxJsonDepth) return Fail("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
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
