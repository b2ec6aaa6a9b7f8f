/*
 * Builds addresses on the configuration host, giving an empty string in place of an address when a
 * check fails. Both builders ask refuseConfigHost first, which relies on refuseUrl for the general
 * form, and then hold names to one narrow character set. Nothing is kept between calls, so the
 * host is checked afresh each time.
 */
#include "platform/net/ConfigHost.h"

#include <algorithm>

#include "platform/net/HttpClient.h"

namespace cc {

namespace {

bool isPlainFileName(std::string_view file) {
  // The search for ".." also turns down names such as "a..b", not just the parent folder.
  if (file.empty() || file == "." || file == ".." || file.find("..") != std::string_view::npos) {
    return false;
  }
  return std::all_of(file.begin(), file.end(), [](unsigned char c) {
    const bool letterOrDigit =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return letterOrDigit || c == '.' || c == '_' || c == '-';
  });
}

}  // namespace

std::string refuseConfigHost(const std::string& host) {
  // The length is tested first, so the comparison can't read past the end of a short host.
  if (host.size() < 8 ||
      !std::equal(host.begin(), host.begin() + 8, "https://",
                  [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; })) {
    return "the configuration host must be an https:// address";
  }
  if (const std::string refused = refuseUrl(host); !refused.empty()) {
    return "the configuration host is not a usable address (" + refused + ")";
  }
  if (host.find_first_of("?#") != std::string::npos) {
    return "the configuration host may not have a query or fragment";
  }
  return {};
}

std::string urlOnConfigHost(const std::string& host, std::string_view path) {
  if (host.empty() || !refuseConfigHost(host).empty() || path.empty()) return {};
  for (std::string_view rest = path; !rest.empty();) {
    const size_t cut = rest.find('/');
    // "pictures/ad.png" is checked as "pictures", then "ad.png"; a leading or doubled slash gives
    // an empty piece, which is refused.
    if (!isPlainFileName(rest.substr(0, cut))) return {};
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
    // A trailing slash would otherwise end the loop as if the path were complete.
    if (cut != std::string_view::npos && rest.empty()) return {};
  }
  std::string url = host;
  if (!url.ends_with('/')) url += '/';
  url += path;
  return url;
}

std::string configDocumentUrl(const std::string& host, std::string_view file) {
  if (host.empty() || !refuseConfigHost(host).empty() || !isPlainFileName(file)) return {};
  std::string url = host;
  if (!url.ends_with('/')) url += '/';
  url += kConfigFolder;
  url += file;
  return url;
}

}  // namespace cc
