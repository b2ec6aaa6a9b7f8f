#include "app/headless/HeadlessMode.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>

#include "app/headless/App.h"
#include "app/headless/Autoplay.h"
#include "app/headless/Monkey.h"
#include "app/headless/ReplayMode.h"
#include "app/headless/ScenarioRunner.h"
#include "app/headless/ScriptParser.h"
#include "app/headless/TelemetryFile.h"
#include "platform/services/HeadlessServices.h"
#include "platform/services/TemporaryFolder.h"
#include "platform/store/SaveLock.h"

namespace cc {

namespace {

// Long enough for the demonstration to show its whole sequence.
constexpr double kDemonstrationSeconds = 6.0;

Log::Sink streamSink(std::ostream& out) {
  return [&out](const Log::Line& line) {
    out << (line.level == Log::Level::Error ? "ERROR: " : "") << line.text << '\n';
  };
}

// The save file of a headless run: --store PATH, else a fresh one in a
// temporary folder (a first start on a new device), deleted at exit.
struct HeadlessStore {
  std::optional<TemporaryFolder> scratch;
  AppSettings settings;
};

bool prepareStore(const Options& options, HeadlessStore& store, std::ostream& err) {
  store.settings.seed = options.seed;
  store.settings.fps = options.fps;
  store.settings.demoScenes = options.demo;
  // Headless the network is the scripted one; the host only names its URLs.
  if (options.configHost) store.settings.configHost = *options.configHost;
  if (!options.store.empty()) {
    store.settings.storePath = options.store;
    return true;
  }
  store.scratch.emplace();
  if (store.scratch->path().empty()) {
    err << "coaster: " << store.scratch->error() << '\n';
    return false;
  }
  store.settings.storePath = store.scratch->path() / "save.db";
  // Thrown away at exit: a commit need not wait for the disk.
  store.settings.storeDurability = SqliteStore::Durability::ProcessKill;
  return true;
}

// A quiet run still says when the save file couldn't be used as asked (the
// only lines the log can hold before the first launch): a scenario that
// relies on --store would otherwise fail without a reason.
void reportStoreTrouble(const Log& log, std::ostream& err) {
  for (const Log::Line& line : log.lines()) {
    if (line.level == Log::Level::Error) err << "coaster: " << line.text << '\n';
  }
}

// Headless there is nobody to ask whether to play on a copy: a run on a save that another
// copy of the game holds stops before it starts.
bool saveIsFree(const Options& options, std::ostream& err) {
  if (options.store.empty()) return true;
  const SaveLock probe(SaveLock::lockFileFor(options.store));
  if (probe.state() != SaveLock::State::InUse) return true;
  err << "coaster: the save file " << options.store.string()
      << " is in use by another running copy of the game\n";
  return false;
}

bool saveInUse(App& app, std::ostream& err) {
  if (!app.store().saveStatus().inUseElsewhere) return false;
  err << "coaster: the save file is in use by another running copy of the game\n";
  return true;
}

// A folder or a pipe would read as an empty script that "passes" with nothing checked.
bool isScriptFile(const std::filesystem::path& script, std::ostream& err) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(script, error);
  if (status.type() == std::filesystem::file_type::not_found) return true;  // said by the loader
  if (std::filesystem::is_regular_file(status)) return true;
  err << "coaster: --script needs a scenario file; " << script.string() << " is not one\n";
  return false;
}

// --telemetry FILE: the last ride of the run's last world.
bool writeTelemetry(const Options& options, App& app, std::ostream& err) {
  if (options.telemetry.empty() || !app.world()) return true;
  TelemetryFile file(options.telemetry);
  std::string error;
  if (file.finish(*app.world(), error)) return true;
  err << "coaster: " << error << '\n';
  return false;
}

int playScenario(const Options& options, HeadlessStore& store, std::ostream& out,
                 std::ostream& err) {
  if (!isScriptFile(options.script, err)) return kExitUsage;
  std::string error;
  const std::optional<Script> script = loadScript(options.script, error);
  if (!script) {
    err << "coaster: " << error << '\n';
    return kExitUsage;
  }
  if (!script->errors.empty()) {
    for (const ScriptError& bad : script->errors) {
      out << script->file << ':' << bad.line << ": " << bad.message << '\n';
    }
    out << script->errors.size() << (script->errors.size() == 1 ? " bad line" : " bad lines")
        << " in the script; nothing was played\n";
    return kExitUsage;
  }
  if (options.verbose) store.settings.logSink = streamSink(out);
  HeadlessServices services;
  App app(std::move(store.settings), services);
  services.setStoreOpener([&app](std::string_view link) { return app.openStorePage(link); });
  app.setRecordFile(options.record);
  if (!options.verbose) reportStoreTrouble(app.log(), err);
  if (saveInUse(app, err)) return kExitSaveInUse;
  ScenarioRunner runner(app, services, out);
  runner.setEchoCommands(options.verbose);
  const ScenarioResult result = runner.run(*script);
  out << summaryLine(result) << std::endl;
  if (!writeTelemetry(options, app, err)) return kExitExpectationFailed;
  return result.allHeld() ? kExitSuccess : kExitExpectationFailed;
}

int playDemonstration(const Options& options, HeadlessStore& store, std::ostream& out,
                      std::ostream& err) {
  store.settings.logSink = streamSink(out);
  HeadlessServices services;
  App app(std::move(store.settings), services);
  services.setStoreOpener([&app](std::string_view link) { return app.openStorePage(link); });
  if (saveInUse(app, err)) return kExitSaveInUse;
  app.setRecordFile(options.record);
  app.launch();
  const long long frames = static_cast<long long>(kDemonstrationSeconds * app.fps());
  for (long long i = 0; i < frames && !app.quitRequested() && !services.quitRequested(); ++i) {
    app.frame();
  }
  out << "(the headless run ends here)" << std::endl;
  return writeTelemetry(options, app, err) ? kExitSuccess : kExitExpectationFailed;
}

}  // namespace

int runHeadless(const Options& options, std::ostream& out, std::ostream& err) {
  // A replay brings its own saved game.
  if (!options.replay.empty()) return runReplay(options, out, err);
  HeadlessStore store;
  if (!prepareStore(options, store, err)) return kExitUsage;
  if (!saveIsFree(options, err)) return kExitSaveInUse;
  if (options.monkeySeconds > 0.0) return runMonkey(options, std::move(store.settings), out, err);
  if (options.autoplay) return runAutoplay(options, std::move(store.settings), out, err);
  if (options.script.empty()) return playDemonstration(options, store, out, err);
  return playScenario(options, store, out, err);
}

}  // namespace cc
