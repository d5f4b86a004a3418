/*
 * Picks addresses apart by plain text search, without full parsing or validation. Both functions
 * take "://" as the end of the scheme.
 */
#include "platform/net/url_text.h"

#include <cctype>

namespace engine {

std::string UrlScheme(std::string_view url) {
  size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme;
  for (char c : url.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return scheme;
}

std::string RedactUrl(std::string_view url) {
  // Cut first, so a '/', '@' or "://" inside the query cannot be taken for part of the host.
  url = url.substr(0, url.find_first_of("?#"));
  size_t authority = url.find("://");
  authority = authority == std::string_view::npos ? 0 : authority + 3;
  size_t pathStart = url.find('/', authority);
  std::string_view host = url.substr(authority, pathStart == std::string_view::npos ? url.npos : pathStart - authority);
  size_t at = host.rfind('@');
  if (at == std::string_view::npos) return std::string(url);
  std::string redacted(url.substr(0, authority));
  redacted += host.substr(at + 1);
  if (pathStart != std::string_view::npos) redacted += url.substr(pathStart);
  return redacted;
}

}  // namespace engine
