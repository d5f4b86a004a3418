/*
 * Turns JSON text into checked values. A reader pairs one node of the parsed document with the
 * file name and the path that led to it; indexing gives a new reader one step deeper, and the
 * typed getters check the node before converting it. A node that does not fit ends in Fail, which
 * throws AssetError with that path. Nodes are referenced, not copied, so the document has to
 * outlive the readers made from it.
 */
#include "templates/asset_reader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/core/outside_text.h"

namespace spire {

// Three different failures end in one exception type: a missing file, a file that was found but
// not read, and text that does not parse.
nlohmann::json ReadJsonFile(const std::string& path, const std::string& displayName) {
  engine::OutsideFile file = engine::ReadOutsideFile(path);
  if (file.status == engine::OutsideFile::Status::Missing) throw AssetError(displayName + ": cannot be opened");
  if (file.status != engine::OutsideFile::Status::Read) throw AssetError(displayName + ": " + file.reason);
  engine::JsonError error;
  auto document = engine::ParseOutsideJson(file.text, &error);
  if (!document) throw AssetError(displayName + ": " + error.Describe());
  return std::move(*document);
}

// Kept to one line whatever a key or a value holds.
void AssetReader::Fail(const std::string& reason) const {
  throw AssetError(engine::OneLine(_file + ": " + (_field.empty() ? "(top level)" : _field) + ": " + reason));
}

AssetReader AssetReader::operator[](const std::string& name) const {
  // The path is joined with dots: `color` under `ball` gives `ball.color`, and at the top level
  // the name stands alone.
  std::string field = _field.empty() ? name : _field + "." + name;
  if (!_value.is_object()) Fail("expected an object");
  auto it = _value.find(name);
  // This temporary reader is there to report the missing member's own path instead of its
  // parent's. Fail does not return, so the end iterator is not dereferenced below.
  if (it == _value.end()) AssetReader(_value, _file, field).Fail("missing");
  return AssetReader(*it, _file, field);
}

AssetReader AssetReader::operator[](size_t index) const {
  if (!_value.is_array() || index >= _value.size()) Fail("expected an array with entry " + std::to_string(index));
  return AssetReader(_value[index], _file, _field + "[" + std::to_string(index) + "]");
}

// Answers false for a node that is not an object instead of failing, so the getters with a
// fallback return it there too.
bool AssetReader::Has(const std::string& name) const { return _value.is_object() && _value.contains(name); }

size_t AssetReader::Size() const {
  if (!_value.is_array()) Fail("expected an array");
  return _value.size();
}

namespace {
std::string Shown(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}
}  // namespace

float AssetReader::Float() const {
  if (!_value.is_number()) Fail("expected a number");
  // A double past the float range would become infinite, which no later check can tell from a real value.
  double value = _value.get<double>();
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) Fail("number too large: " + _value.dump());
  return static_cast<float>(value);
}

int AssetReader::Int() const {
  if (!_value.is_number_integer()) Fail("expected an integer");
  // The parser stores non-negative integers as unsigned, so each kind is compared in its own type.
  // Read as signed, 18446744073709551615 would turn into -1 and pass.
  bool fits = _value.is_number_unsigned() ? _value.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)
                                          : _value.get<int64_t>() >= INT_MIN && _value.get<int64_t>() <= INT_MAX;
  if (!fits) Fail("integer too large: " + _value.dump());
  return static_cast<int>(_value.get<int64_t>());
}

float AssetReader::FloatIn(float min, float max) const {
  float value = Float();
  if (value < min || value > max) Fail("expected a number in [" + Shown(min) + ", " + Shown(max) + "], found " + Shown(value));
  return value;
}

int AssetReader::IntIn(int min, int max) const {
  int value = Int();
  if (value < min || value > max) {
    Fail("expected an integer in [" + std::to_string(min) + ", " + std::to_string(max) + "], found " + std::to_string(value));
  }
  return value;
}

size_t AssetReader::SizeUpTo(size_t max) const {
  size_t size = Size();
  if (size > max) Fail("expected at most " + std::to_string(max) + " entries, found " + std::to_string(size));
  return size;
}

bool AssetReader::Bool() const {
  if (!_value.is_boolean()) Fail("expected true or false");
  return _value.get<bool>();
}

std::string AssetReader::String() const {
  if (!_value.is_string()) Fail("expected a string");
  return _value.get<std::string>();
}

std::string AssetReader::Name() const {
  std::string name = String();
  // The empty test comes first and short-circuits the look at the first character. The length
  // counts bytes, not letters.
  bool ok = !name.empty() && name.size() <= 64 && name[0] != '.';
  // Ranges are spelled out, so the locale has no say. A slash fails here, and so does each byte of
  // an accented UTF-8 letter.
  for (char c : name)
    ok = ok && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.');
  if (!ok) Fail("expected a name of letters, digits, '_', '-' or '.', found \"" + engine::OneLine(name) + "\"");
  return name;
}

// The fallback stands in for an absent member only. One that is present with the wrong type, null
// included, still throws, and so it goes for the other getters of this kind.
float AssetReader::FloatOr(const std::string& name, float fallback) const {
  return Has(name) ? (*this)[name].Float() : fallback;
}
int AssetReader::IntOr(const std::string& name, int fallback) const {
  return Has(name) ? (*this)[name].Int() : fallback;
}
bool AssetReader::BoolOr(const std::string& name, bool fallback) const {
  return Has(name) ? (*this)[name].Bool() : fallback;
}
float AssetReader::FloatInOr(const std::string& name, float min, float max, float fallback) const {
  return Has(name) ? (*this)[name].FloatIn(min, max) : fallback;
}
int AssetReader::IntInOr(const std::string& name, int min, int max, int fallback) const {
  return Has(name) ? (*this)[name].IntIn(min, max) : fallback;
}
std::string AssetReader::StringOr(const std::string& name, const std::string& fallback) const {
  return Has(name) ? (*this)[name].String() : fallback;
}

engine::Vector3 AssetReader::Vector3() const {
  if (!_value.is_array() || _value.size() != 3) Fail("expected [x, y, z]");
  return {(*this)[0].Float(), (*this)[1].Float(), (*this)[2].Float()};
}

engine::Vector3 AssetReader::Vector3In(float min, float max) const {
  if (!_value.is_array() || _value.size() != 3) Fail("expected [x, y, z]");
  return {(*this)[0].FloatIn(min, max), (*this)[1].FloatIn(min, max), (*this)[2].FloatIn(min, max)};
}

engine::Color AssetReader::Color() const {
  if (_value.is_string()) {
    const std::string& s = _value.get_ref<const std::string&>();
    // Six hex digits exactly: strtoul alone would take a sign or spaces ("#-00001").
    unsigned rgb = 0;
    bool ok = s.size() == 7 && s[0] == '#';
    for (size_t i = 1; ok && i < s.size(); ++i) {
      char c = s[i];
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      ok = digit >= 0;
      // Each digit moves the earlier ones up by four bits, so "#ff8000" adds up to 0xff8000.
      if (ok) rgb = rgb * 16 + static_cast<unsigned>(digit);
    }
    if (!ok) Fail("expected a colour \"#rrggbb\", found \"" + engine::OneLine(s) + "\"");
    return engine::Color::Hex(rgb);
  }
  if (!_value.is_array() || (_value.size() != 3 && _value.size() != 4)) Fail("expected a colour");
  // Three entries mean an opaque colour, since alpha is then 1.
  return {(*this)[0].FloatIn(0, 1), (*this)[1].FloatIn(0, 1), (*this)[2].FloatIn(0, 1), _value.size() == 4 ? (*this)[3].FloatIn(0, 1) : 1.0f};
}

}  // namespace spire
