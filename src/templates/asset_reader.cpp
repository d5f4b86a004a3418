#include "templates/asset_reader.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/outside_text.h"

namespace spire {

nlohmann::json ReadJsonFile(const std::string& path, const std::string& displayName) {
  std::ifstream in(path);
  if (!in) throw AssetError(displayName + ": cannot be opened");
  std::stringstream text;
  text << in.rdbuf();
  engine::JsonError error;
  auto document = engine::ParseOutsideJson(text.str(), &error);
  if (!document) throw AssetError(displayName + ": " + error.Describe());
  return std::move(*document);
}

void AssetReader::Fail(const std::string& reason) const {
  throw AssetError(_file + ": " + (_field.empty() ? "(top level)" : _field) + ": " + reason);
}

AssetReader AssetReader::operator[](const std::string& name) const {
  std::string field = _field.empty() ? name : _field + "." + name;
  if (!_value.is_object()) Fail("expected an object");
  auto it = _value.find(name);
  if (it == _value.end()) AssetReader(_value, _file, field).Fail("missing");
  return AssetReader(*it, _file, field);
}

AssetReader AssetReader::operator[](size_t index) const {
  if (!_value.is_array() || index >= _value.size()) Fail("expected an array with entry " + std::to_string(index));
  return AssetReader(_value[index], _file, _field + "[" + std::to_string(index) + "]");
}

bool AssetReader::Has(const std::string& name) const { return _value.is_object() && _value.contains(name); }

size_t AssetReader::Size() const {
  if (!_value.is_array()) Fail("expected an array");
  return _value.size();
}

float AssetReader::Float() const {
  if (!_value.is_number()) Fail("expected a number");
  return _value.get<float>();
}

int AssetReader::Int() const {
  if (!_value.is_number_integer()) Fail("expected an integer");
  return _value.get<int>();
}

bool AssetReader::Bool() const {
  if (!_value.is_boolean()) Fail("expected true or false");
  return _value.get<bool>();
}

std::string AssetReader::String() const {
  if (!_value.is_string()) Fail("expected a string");
  return _value.get<std::string>();
}

float AssetReader::FloatOr(const std::string& name, float fallback) const {
  return Has(name) ? (*this)[name].Float() : fallback;
}
int AssetReader::IntOr(const std::string& name, int fallback) const {
  return Has(name) ? (*this)[name].Int() : fallback;
}
bool AssetReader::BoolOr(const std::string& name, bool fallback) const {
  return Has(name) ? (*this)[name].Bool() : fallback;
}
std::string AssetReader::StringOr(const std::string& name, const std::string& fallback) const {
  return Has(name) ? (*this)[name].String() : fallback;
}

engine::Vector3 AssetReader::Vector3() const {
  if (!_value.is_array() || _value.size() != 3) Fail("expected [x, y, z]");
  return {(*this)[0].Float(), (*this)[1].Float(), (*this)[2].Float()};
}

engine::Color AssetReader::Color() const {
  if (_value.is_string()) {
    std::string s = _value.get<std::string>();
    char* end = nullptr;
    unsigned long rgb = s.size() == 7 && s[0] == '#' ? std::strtoul(s.c_str() + 1, &end, 16) : 0;
    if (!end || *end != '\0') Fail("expected a colour \"#rrggbb\"");
    return engine::Color::Hex(static_cast<unsigned>(rgb));
  }
  if (!_value.is_array() || (_value.size() != 3 && _value.size() != 4)) Fail("expected a colour");
  engine::Color c{(*this)[0].Float(), (*this)[1].Float(), (*this)[2].Float(), _value.size() == 4 ? (*this)[3].Float() : 1.0f};
  return c;
}

}  // namespace spire
