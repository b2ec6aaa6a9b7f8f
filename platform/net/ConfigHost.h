#pragma once

#include <string>
#include <string_view>

namespace cc {

// The remote configuration: documents under one folder of a host. The
// desktop game has no host unless one is given (--config-host); without one
// every document request fails and the game's built-in values hold.
// Headless runs talk to kTestConfigHost, which only the scripted client
// answers.
inline constexpr std::string_view kConfigFolder = "ads2018/";
inline constexpr std::string_view kTestConfigHost = "https://config.test/";

// Why `host` can't be the configuration host, or empty when it can: an
// https address with a host name, no query or fragment.
std::string refuseConfigHost(const std::string& host);

// host + "ads2018/" + file, one slash between host and folder. Empty when
// the host is unset or refused, or the file isn't a plain file name (no
// folders, no "..", no query): only the documents of the folder are ever
// asked for.
std::string configDocumentUrl(const std::string& host, std::string_view file);

// host + path, one slash between them, for addresses a test names relative
// to the configuration host ("ads2018/allcomman.xml", "pictures/ad.png").
// Empty when the host is unset or refused, or the path isn't plain: folders
// of letters, digits, '.', '_' and '-', no "..", no query.
std::string urlOnConfigHost(const std::string& host, std::string_view path);

}  // namespace cc
