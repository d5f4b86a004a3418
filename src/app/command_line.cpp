#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string_view>

#include "app/prefs_command.h"
#include "app/sim_loop.h"
#include "app/window_loop.h"
#include "foundation/ab_cohort.h"
#include "platform/core/outside_text.h"

namespace spire {

namespace {
constexpr int kBadArguments = 2;

template <class T>
bool ParseWhole(std::string_view text, T& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseCount(std::string_view text, int min, int max, int& out) {
  return ParseWhole(text, out) && out >= min && out <= max;
}

using Handler = std::function<bool(const std::string& value, CommandLine& cl, std::string& error)>;
struct Option {
  std::string_view name;
  std::set<Command> commands;
  bool takesValue;
  Handler handle;
};

bool Fail(std::string& error, std::string text) {
  error = std::move(text);
  return false;
}

// Handlers for the common option shapes.
Handler Text(std::string CommandLine::*field, const char* what) {
  return [field, what](const std::string& v, CommandLine& cl, std::string& e) {
    if (v.empty()) return Fail(e, std::string("needs ") + what);
    cl.*field = v;
    return true;
  };
}

Handler Flag(bool CommandLine::*field) {
  return [field](const std::string&, CommandLine& cl, std::string&) { return cl.*field = true; };
}

template <class Field>
Handler Count(Field CommandLine::*field, int min, int max, const char* what) {
  return [=](const std::string& v, CommandLine& cl, std::string& e) {
    int n;
    if (!ParseCount(v, min, max, n)) return Fail(e, std::string("needs ") + what + ", not '" + v + "'");
    cl.*field = n;
    return true;
  };
}

const std::vector<Option>& Options() {
  using enum Command;
  constexpr int kMax = 100'000'000;
  static const std::vector<Option> options = {
      {"--data-dir", {Play, Sim, Prefs}, true, Text(&CommandLine::dataDir, "a folder")},
      {"--seed", {Play, Sim}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         uint64_t seed;
         if (!ParseWhole(v, seed)) return Fail(e, "needs a whole number from 0 up, not '" + v + "'");
         cl.seed = seed;
         return true;
       }},
      {"--cohorts", {Play, Sim}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         size_t start = 0;
         while (true) {
           size_t comma = v.find(',', start);
           std::string name = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
           auto cohort = ParseABCohort(name);
           if (!cohort || *cohort == ABCohort::Control)
             return Fail(e, "needs experiment names separated by commas; '" + name + "' is none");
           cl.cohorts.push_back(ToString(*cohort));  // the record's own spelling of the name
           if (comma == std::string::npos) return true;
           start = comma + 1;
         }
       }},
      {"--window", {Play}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         size_t x = v.find('x');
         if (x == std::string::npos || !ParseCount(std::string_view(v).substr(0, x), 1, 16384, cl.windowWidth) ||
             !ParseCount(std::string_view(v).substr(x + 1), 1, 16384, cl.windowHeight))
           return Fail(e, "needs WIDTHxHEIGHT in pixels, like 540x960, not '" + v + "'");
         return true;
       }},
      {"--fullscreen", {Play}, false, Flag(&CommandLine::fullscreen)},
      {"--screenshot-dir", {Play}, true, Text(&CommandLine::screenshotDir, "a folder")},
      {"--screenshot-every", {Play}, true,
       Count(&CommandLine::screenshotEvery, 1, kMax, "a number of frames from 1 up")},
      {"--now", {Sim}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         cl.now = engine::Clock::ParseIsoUtc(v);
         using engine::Clock;
         if (!cl.now)
           return Fail(e, "needs a UTC time from " + Clock::FormatIsoUtc(Clock::Earliest()) + " to " +
                              Clock::FormatIsoUtc(Clock::Latest()) + ", like 2024-05-01T12:00:00Z, not '" + v + "'");
         return true;
       }},
      {"--fps", {Sim}, true, Count(&CommandLine::fps, 1, 1000, "a whole number from 1 to 1000")},
      {"--frames", {Sim}, true, Count(&CommandLine::frames, 1, kMax, "a whole number from 1 up")},
      {"--seconds", {Sim}, true,
       [](const std::string& v, CommandLine& cl, std::string& e) {
         double s;
         if (!ParseWhole(v, s) || !std::isfinite(s) || s <= 0.0 || s > 1e6)
           return Fail(e, "needs a positive number of seconds, not '" + v + "'");
         cl.seconds = s;
         return true;
       }},
      {"--levels", {Sim}, true, Count(&CommandLine::levels, 1, 100'000, "a whole number from 1 up")},
      {"--autoplay", {Play, Sim}, false, Flag(&CommandLine::autoplay)},
      {"--script", {Sim}, true, Text(&CommandLine::scriptPath, "a file")},
      {"--trace", {Play, Sim}, true, Text(&CommandLine::tracePath, "a file")},
      {"--report", {Sim}, true, Text(&CommandLine::reportPath, "a file")},
      {"--scene", {Sim}, true, Count(&CommandLine::scene, 0, 1000, "a build index from 0 up")},
  };
  return options;
}

const char* CommandName(Command c) {
  switch (c) {
    case Command::Play: return "play";
    case Command::Sim: return "sim";
    case Command::Prefs: return "prefs";
    default: return "";
  }
}

// `prefs` operands: the action word and its fixed number of operands, taken verbatim.
bool ParsePrefsAction(const std::vector<std::string>& args, size_t& i, CommandLine& cl, std::string& error) {
  const std::string& action = args[i];
  auto operands = [&](size_t n) {
    if (i + n >= args.size()) return Fail(error, "prefs " + action + " needs " + std::to_string(n) + " operand(s)");
    return true;
  };
  if (action == "list") {
    cl.prefsAction = PrefsAction::List;
  } else if (action == "get" || action == "delete") {
    if (!operands(1)) return false;
    cl.prefsAction = action == "get" ? PrefsAction::Get : PrefsAction::Delete;
    cl.prefsKey = args[++i];
  } else if (action == "set") {
    if (!operands(3)) return false;
    cl.prefsAction = PrefsAction::Set;
    cl.prefsKey = args[++i];
    cl.prefsType = args[++i];
    cl.prefsValue = args[++i];
    if (cl.prefsType != "int" && cl.prefsType != "float" && cl.prefsType != "string")
      return Fail(error, "prefs set needs the type int, float or string, not '" + cl.prefsType + "'");
  } else {
    return Fail(error, "unknown prefs action '" + action + "' (list, get, set or delete)");
  }
  if (cl.prefsAction != PrefsAction::List && cl.prefsKey.empty()) return Fail(error, "prefs needs a non-empty KEY");
  return true;
}
}  // namespace

const char* UsageText() {
  return "usage:\n"
         "  spiredash [play] [--data-dir D] [--seed N] [--cohorts A,B] [--window WxH] [--fullscreen]\n"
         "                   [--screenshot-dir D [--screenshot-every N]] [--autoplay] [--trace FILE]\n"
         "  spiredash sim    [--data-dir D] [--seed N] [--cohorts A,B] [--now ISO-UTC] [--fps N]\n"
         "                   [--frames N | --seconds S | --levels N] [--autoplay] [--script FILE]\n"
         "                   [--trace FILE] [--report FILE] [--scene INDEX]\n"
         "  spiredash prefs  list | get KEY | set KEY int|float|string VALUE | delete KEY   [--data-dir D]\n"
         "  spiredash --help | --version\n"
         "\n"
         "sim runs headless at a fixed frame time of 1/fps s (default 60) for 600 frames unless --frames,\n"
         "--seconds or --levels says otherwise. The data folder defaults to $XDG_DATA_HOME/spiredash or\n"
         "~/.local/share/spiredash. Exit status: 0 normal end, 1 run failure, 2 bad arguments.\n";
}

namespace {
bool ParseArguments(const std::vector<std::string>& args, CommandLine* out, std::string* error) {
  CommandLine cl;
  size_t i = 0;
  if (!args.empty() && (args[0] == "--help" || args[0] == "--version")) {
    if (args.size() > 1) return Fail(*error, args[0] + " takes no other arguments");
    cl.command = args[0] == "--help" ? Command::Help : Command::Version;
    *out = cl;
    return true;
  }
  if (!args.empty() && (args[0] == "play" || args[0] == "sim" || args[0] == "prefs")) {
    cl.command = args[0] == "play" ? Command::Play : args[0] == "sim" ? Command::Sim : Command::Prefs;
    i = 1;
  }
  std::set<std::string_view> seen;
  bool prefsActionSeen = false;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (!arg.starts_with("--")) {
      if (cl.command == Command::Prefs && !prefsActionSeen) {
        prefsActionSeen = true;
        if (!ParsePrefsAction(args, i, cl, *error)) return false;
        continue;
      }
      return Fail(*error, "unexpected argument '" + arg + "'");
    }
    const Option* option = nullptr;
    for (const Option& o : Options())
      if (o.name == arg) option = &o;
    if (!option) return Fail(*error, "unknown option " + arg);
    if (!option->commands.contains(cl.command))
      return Fail(*error, arg + " is not an option of " + CommandName(cl.command));
    if (!seen.insert(option->name).second) return Fail(*error, arg + " is given twice");
    std::string value;
    if (option->takesValue) {
      if (i + 1 >= args.size()) return Fail(*error, arg + " needs a value");
      value = args[++i];
    }
    if (!option->handle(value, cl, *error)) {
      *error = arg + " " + *error;  // handlers say what the option needs
      return false;
    }
  }
  if (cl.command == Command::Prefs && !prefsActionSeen)
    return Fail(*error, "prefs needs an action: list, get, set or delete");
  if (seen.contains("--screenshot-every") && !seen.contains("--screenshot-dir"))
    return Fail(*error, "--screenshot-every needs --screenshot-dir");
  int bounds = seen.contains("--frames") + seen.contains("--seconds") + seen.contains("--levels");
  if (bounds > 1) return Fail(*error, "give only one of --frames, --seconds and --levels");
  *out = cl;
  return true;
}
}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine* out, std::string* error) {
  if (ParseArguments(args, out, error)) return true;
  *error = engine::OneLine(*error);  // reasons quote the arguments, which may hold newlines
  return false;
}

int RunCommandLine(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl;
  std::string error;
  if (!ParseCommandLine(args, &cl, &error)) {
    std::fprintf(stderr, "spiredash: %s (see spiredash --help)\n", error.c_str());
    return kBadArguments;
  }
  switch (cl.command) {
    case Command::Help: std::fputs(UsageText(), stdout); return 0;
    case Command::Version: std::printf("spiredash %s\n", SPIRE_VERSION); return 0;
    case Command::Prefs: return RunPrefsCommand(cl);
    case Command::Sim: return RunSim(cl);
    case Command::Play: return RunPlay(cl);
  }
  return kBadArguments;
}

}  // namespace spire
