// Commands and expectations about the network of a headless run, added to
// the script language as any module's are (see ScriptLanguage.h):
//   config-host URL                 the configuration host of the runs launched
//                                   from now on (and of the current run's next
//                                   requests); https only
//   web serve URL FILE [after SECONDS]
//                                   requests for URL are answered with the bytes
//                                   of FILE (relative to the script's folder),
//                                   SECONDS of game time after the request
//                                   (default: seen on the next frame)
//   web fail URL ["ERROR TEXT"]     requests for URL fail with that error
//   expect request URL | expect no-request URL
//                                   the run asked for URL since the last time an
//                                   `expect request` matched it (or since the
//                                   launch)
// A URL is absolute (https://...), or relative to the configuration host
// ("ads2018/allcomman.xml"), resolved when the line runs. A URL that nothing
// serves fails with "not found (404)".

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/App.h"
#include "app/headless/ScriptLanguage.h"
#include "app/headless/ScriptParser.h"
#include "app/headless/ScriptValues.h"
#include "platform/core/World.h"
#include "platform/net/ConfigHost.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/net/Network.h"

namespace cc {

namespace {

constexpr const char* kNoRun = "no run yet (launch first)";
constexpr const char* kDefaultFailure = "connection failed";
// How many of the run's requests a failed expectation shows.
constexpr size_t kRequestsShown = 6;

bool isAbsolute(const std::string& url) {
  return url.find("://") != std::string::npos;
}

// The URL a line names, or empty with `error` set.
std::string resolve(ScenarioContext& context, const std::string& url, std::string& error) {
  if (isAbsolute(url)) return url;
  const std::string& host = context.app().configHost();
  std::string resolved = urlOnConfigHost(host, url);
  if (resolved.empty()) {
    error = host.empty() ? "no configuration host to resolve " + inQuotes(url) + " against"
                         : inQuotes(url) + " is not a plain path on " + host;
  }
  return resolved;
}

FakeHttpClient* scriptedClient(ScenarioContext& context, std::string& error) {
  FakeHttpClient* client = context.app().fakeHttp();
  if (!client) error = "this run talks to a real network; only a scripted one can be set up";
  return client;
}

// ---------------------------------------------------------------- config-host

class SetConfigHost : public CustomStep {
 public:
  explicit SetConfigHost(std::string host) : host_(std::move(host)) {}
  StepOutcome perform(ScenarioContext& context) const override {
    context.app().setConfigHost(host_);
    return StepOutcome::done();
  }

 private:
  std::string host_;
};

Action parseConfigHost(ScriptWords& words) {
  std::string host = words.text("the configuration host");
  if (const std::string refused = refuseConfigHost(host); !refused.empty()) failLine(refused);
  return step::Custom{std::make_shared<SetConfigHost>(std::move(host))};
}

// ---------------------------------------------------------------- web serve, web fail

class Serve : public CustomStep {
 public:
  Serve(std::string url, std::string file, double after)
      : url_(std::move(url)), file_(std::move(file)), after_(after) {}
  StepOutcome perform(ScenarioContext& context) const override {
    std::string error;
    FakeHttpClient* client = scriptedClient(context, error);
    const std::string url = client ? resolve(context, url_, error) : std::string();
    if (url.empty()) return StepOutcome::failed(error);
    if (!client->serveFile(url, context.scriptFolder() / file_, after_, error)) {
      return StepOutcome::failed(error);
    }
    return StepOutcome::done();
  }

 private:
  std::string url_;
  std::string file_;
  double after_;
};

class Fail : public CustomStep {
 public:
  Fail(std::string url, std::string error) : url_(std::move(url)), error_(std::move(error)) {}
  StepOutcome perform(ScenarioContext& context) const override {
    std::string error;
    FakeHttpClient* client = scriptedClient(context, error);
    const std::string url = client ? resolve(context, url_, error) : std::string();
    if (url.empty()) return StepOutcome::failed(error);
    client->fail(url, error_);
    return StepOutcome::done();
  }

 private:
  std::string url_;
  std::string error_;
};

Action parseWeb(ScriptWords& words) {
  const std::string verb = words.bare("serve or fail");
  if (verb == "serve") {
    std::string url = words.text("the URL");
    std::string file = words.text("the file to serve");
    double after = 0.0;
    if (words.skipKeyword("after")) after = words.seconds("the seconds before the answer");
    return step::Custom{std::make_shared<Serve>(std::move(url), std::move(file), after)};
  }
  if (verb == "fail") {
    std::string url = words.text("the URL");
    std::string error = words.atEnd() ? kDefaultFailure : words.text("the error text");
    if (error.empty()) failLine("the error text can't be empty: an empty error is a success");
    return step::Custom{std::make_shared<Fail>(std::move(url), std::move(error))};
  }
  failLine("web serve URL FILE [after SECONDS] or web fail URL [\"ERROR\"], got '" + verb + "'");
}

// ---------------------------------------------------------------- expect request

std::string recentRequests(const std::vector<std::string>& urls, size_t cursor) {
  const std::string where = cursor == 0 ? " since the launch" : " since the last one matched";
  const size_t since = urls.size() - cursor;
  if (since == 0) return "no request" + where;
  std::string shown = std::to_string(since) + (since == 1 ? " request" : " requests") + where;
  const size_t first = urls.size() - std::min(since, kRequestsShown);
  shown += first > cursor ? ", the last " + std::to_string(urls.size() - first) + ": " : ": ";
  for (size_t i = first; i < urls.size(); ++i) shown += (i > first ? ", " : "") + urls[i];
  return shown;
}

class Requested : public CustomExpectation {
 public:
  Requested(std::string url, bool wanted) : url_(std::move(url)), wanted_(wanted) {}

  CheckResult check(ScenarioContext& context) const override {
    World* world = context.world();
    if (!world) return {false, kNoRun};
    std::string error;
    const std::string url = resolve(context, url_, error);
    if (url.empty()) return {false, error};
    const std::vector<std::string>& urls = world->system<Network>().requestedUrls();
    // Each URL has a cursor of its own: one request is matched once.
    size_t& cursor = context.runCursor("request " + url);
    cursor = std::min(cursor, urls.size());
    const auto found = std::find(urls.begin() + static_cast<long>(cursor), urls.end(), url);
    if (found == urls.end()) {
      if (!wanted_) return {true, {}};
      return {false, "not requested; " + recentRequests(urls, cursor)};
    }
    if (!wanted_) return {false, "requested: " + url};
    cursor = static_cast<size_t>(found - urls.begin()) + 1;
    return {true, {}};
  }

 private:
  std::string url_;
  bool wanted_;
};

Expectation parseRequested(ScriptWords& words, bool wanted) {
  return expect::Custom{std::make_shared<Requested>(words.text("the URL"), wanted)};
}

}  // namespace

void addWebCommands(ScriptLanguage& language) {
  language.addCommand("config-host", parseConfigHost);
  language.addCommand("web", parseWeb);
  language.addExpectation("request",
                          [](ScriptWords& words) { return parseRequested(words, true); });
  language.addExpectation("no-request",
                          [](ScriptWords& words) { return parseRequested(words, false); });
}

}  // namespace cc
