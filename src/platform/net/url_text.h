#pragma once
// Small helpers for addresses as text.
#include <string>
#include <string_view>

namespace engine {

// The address without its user, password, query and fragment: what may go into a log line.
std::string RedactUrl(std::string_view url);
// The scheme in lower case ("https"); empty when the address has none.
std::string UrlScheme(std::string_view url);

}  // namespace engine
