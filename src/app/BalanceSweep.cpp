/*
 * Turns a sweep into an ordered list of runs, splits that list into shards and joins the shards'
 * results again. Plans fixes the order; BalanceShard::Select takes every count-th entry of it, and
 * MergeBalanceRuns rebuilds the same list to put each run back in its place. BalanceRunsFile
 * carries a shard as text: a header line describing sweep and shard, then one record a line.
 * DataFingerprint gives a short text for the data tables, and the merge compares the one stored in
 * each file's header.
 */
#include "app/BalanceSweep.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <cstdio>
#include <tuple>

namespace app {

// Any text other than smart or idle selects both, with smart first.
std::vector<SimBotKind> BalanceSweep::Bots() const {
  if (bot == "smart") {
    return {SimBotKind::Smart};
  }
  if (bot == "idle") {
    return {SimBotKind::Idle};
  }
  return {SimBotKind::Smart, SimBotKind::Idle};
}

// Level varies slowest, then bot, then seed. Shards are cut by position in this list, so changing
// the order changes which runs a shard holds. Levels 1 to 2 with both bots and 3 seeds give 2 * 2
// * 3 = 12 plans.
std::vector<BalanceRunPlan> BalanceSweep::Plans() const {
  std::vector<BalanceRunPlan> plans;
  for (int level = firstLevel; level <= lastLevel; ++level) {
    for (const SimBotKind kind : Bots()) {
      for (int seed = 1; seed <= seeds; ++seed) {
        plans.push_back(BalanceRunPlan{level, kind, static_cast<std::uint64_t>(seed)});
      }
    }
  }
  return plans;
}

// A 64-bit FNV-1a hash over the name and bytes of each regular file directly in the directory, as
// 16 hex digits. Returns an empty string when a file cannot be opened.
std::string DataFingerprint(const std::string& dataDir, const std::string& levelCsv) {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, fs::path>> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dataDir, ec)) {
    if (entry.is_regular_file(ec)) {
      files.emplace_back(entry.path().filename().string(), entry.path());
    }
  }
  if (ec) {
    return {};
  }
  // The replacement is entered under the name LD.csv, not its own, so the same bytes give the same
  // fingerprint wherever they lie.
  if (!levelCsv.empty()) {
    files.erase(std::remove_if(files.begin(), files.end(), [](const auto& f) { return f.first == "LD.csv"; }),
                files.end());
    files.emplace_back("LD.csv", fs::path(levelCsv));
  }
  // Directory iteration has no defined order; without sorting, equal data could hash differently
  // on two machines.
  std::sort(files.begin(), files.end());
  std::uint64_t hash = 0xcbf29ce484222325ull;
  const auto mix = [&hash](const char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      // The cast keeps bytes above 127 from being sign-extended into the upper bits. The product
      // wraps modulo 2^64 by design of the hash.
      hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
    }
  };
  for (const auto& [name, path] : files) {
    mix(name.data(), name.size() + 1);  // the name's closing zero keeps names and contents apart
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      return {};
    }
    char buffer[8192];
    // The last read usually comes up short and fails, yet still delivers bytes, so gcount is
    // tested too. A file of 10000 bytes is mixed as 8192 and then 1808.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
      mix(buffer, static_cast<std::size_t>(in.gcount()));
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::optional<BalanceShard> BalanceShard::Parse(const std::string& text) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) {
    return std::nullopt;
  }
  BalanceShard shard;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const auto a = std::from_chars(begin, begin + slash, shard.index);
  const auto b = std::from_chars(begin + slash + 1, end, shard.count);
  // Both numbers must use up all their characters, so "1x/4" and "1/2/3" are refused, as are "4/4"
  // and "-1/4" by the range tests. "3/4" is the last of four shards.
  if (a.ec != std::errc() || a.ptr != begin + slash || b.ec != std::errc() || b.ptr != end || shard.count < 1 ||
      shard.index < 0 || shard.index >= shard.count) {
    return std::nullopt;
  }
  return shard;
}

// Index 1 of 3 over 8 plans takes positions 1, 4 and 7. Neighbouring plans go to different shards,
// which spreads each level's runs, and together the shards cover each plan once. Needs a count of
// at least 1, or the loop would not advance.
std::vector<BalanceRunPlan> BalanceShard::Select(const std::vector<BalanceRunPlan>& all) const {
  std::vector<BalanceRunPlan> mine;
  for (std::size_t i = static_cast<std::size_t>(index); i < all.size(); i += static_cast<std::size_t>(count)) {
    mine.push_back(all[i]);
  }
  return mine;
}

std::string BalanceRunsFile::ToText() const {
  nlohmann::ordered_json header;
  header["sweep"] = {{"firstLevel", sweep.firstLevel},
                     {"lastLevel", sweep.lastLevel},
                     {"seeds", sweep.seeds},
                     {"bot", sweep.bot},
                     {"data", sweep.data}};
  header["shard"] = {{"index", shard.index}, {"count", shard.count}};
  // Lets Parse notice a file that was cut off exactly at the end of a line, where every remaining
  // record still reads well.
  header["runs"] = runs.size();
  std::string text = header.dump() + "\n";
  for (const BalanceRunResult& r : runs) {
    text += BalanceRunToJson(r) + "\n";
  }
  return text;
}

std::optional<BalanceRunsFile> BalanceRunsFile::Parse(const std::string& text, const std::string& name,
                                                      std::string& error) {
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line)) {
    error = name + ": empty, not a runs file";
    return std::nullopt;
  }
  BalanceRunsFile file;
  std::size_t declared = 0;
  try {
    const nlohmann::json header = nlohmann::json::parse(line);
    const nlohmann::json& sweep = header.at("sweep");
    file.sweep.firstLevel = sweep.at("firstLevel").get<int>();
    file.sweep.lastLevel = sweep.at("lastLevel").get<int>();
    file.sweep.seeds = sweep.at("seeds").get<int>();
    file.sweep.bot = sweep.at("bot").get<std::string>();
    file.sweep.data = sweep.at("data").get<std::string>();
    file.shard.index = header.at("shard").at("index").get<int>();
    file.shard.count = header.at("shard").at("count").get<int>();
    declared = header.at("runs").get<std::size_t>();
  } catch (const nlohmann::json::exception& e) {
    error = name + ": line 1: not a runs file header (" + e.what() + ")";
    return std::nullopt;
  }
  int lineNumber = 1;
  while (std::getline(in, line)) {
    ++lineNumber;
    // Blank lines are skipped but still counted, so the line number in a message matches the file.
    if (line.empty()) {
      continue;
    }
    std::string why;
    auto run = BalanceRunFromJson(line, why);
    if (!run) {
      error = name + ": line " + std::to_string(lineNumber) + ": " + why;
      return std::nullopt;
    }
    file.runs.push_back(std::move(*run));
  }
  if (file.runs.size() != declared) {
    error = name + ": holds " + std::to_string(file.runs.size()) + " runs, its header says " +
            std::to_string(declared) + " (cut short?)";
    return std::nullopt;
  }
  return file;
}

// Expects names to run parallel to files, since it is used in the messages. The sweep is written
// before the checks, so it means something only when a result is returned.
std::optional<std::vector<BalanceRunResult>> MergeBalanceRuns(const std::vector<BalanceRunsFile>& files,
                                                              const std::vector<std::string>& names,
                                                              BalanceSweep& sweep, std::string& error) {
  if (files.empty()) {
    error = "no runs files to merge";
    return std::nullopt;
  }
  sweep = files.front().sweep;
  const int count = files.front().shard.count;
  // For each shard index, the position in files of the one that holds it, or -1 while none has
  // been found. Keeping the position lets the duplicate message name both files.
  std::vector<int> seen(static_cast<std::size_t>(count), -1);
  for (std::size_t f = 0; f < files.size(); ++f) {
    // Compared ahead of the whole sweep so that differing tables get a message of their own.
    if (files[f].sweep.data != sweep.data) {
      error = names[f] + ": played on other data than " + names.front() + " (the tables' fingerprints differ)";
      return std::nullopt;
    }
    if (!(files[f].sweep == sweep)) {
      error = names[f] + ": a shard of another sweep than " + names.front() + " (levels, seeds or bot differ)";
      return std::nullopt;
    }
    if (files[f].shard.count != count) {
      error = names[f] + ": split " + std::to_string(files[f].shard.count) + " ways, " + names.front() + " " +
              std::to_string(count) + " ways";
      return std::nullopt;
    }
    const int index = files[f].shard.index;
    if (index < 0 || index >= count) {
      error = names[f] + ": shard " + std::to_string(index) + " of " + std::to_string(count) + " does not exist";
      return std::nullopt;
    }
    if (seen[static_cast<std::size_t>(index)] >= 0) {
      error = names[f] + ": shard " + std::to_string(index) + " is also in " +
              names[static_cast<std::size_t>(seen[static_cast<std::size_t>(index)])];
      return std::nullopt;
    }
    seen[static_cast<std::size_t>(index)] = static_cast<int>(f);
  }
  // Checked before the runs, so an absent shard is reported as such and not as a single missing
  // level.
  for (int i = 0; i < count; ++i) {
    if (seen[static_cast<std::size_t>(i)] < 0) {
      error = "shard " + std::to_string(i) + "/" + std::to_string(count) + " is missing";
      return std::nullopt;
    }
  }

  const std::vector<BalanceRunPlan> plans = sweep.Plans();
  // Maps level, bot and seed to the run's place in the full list. A record lands there whatever
  // the order of the files or of the lines within them.
  std::map<std::tuple<int, int, std::uint64_t>, std::size_t> position;
  for (std::size_t i = 0; i < plans.size(); ++i) {
    position[{plans[i].level, static_cast<int>(plans[i].bot), plans[i].seed}] = i;
  }
  std::vector<std::optional<BalanceRunResult>> slots(plans.size());
  for (std::size_t f = 0; f < files.size(); ++f) {
    for (const BalanceRunResult& run : files[f].runs) {
      const auto it = position.find({run.plan.level, static_cast<int>(run.plan.bot), run.plan.seed});
      if (it == position.end()) {
        error = names[f] + ": level " + std::to_string(run.plan.level) + " seed " + std::to_string(run.plan.seed) +
                " is not a run of the sweep";
        return std::nullopt;
      }
      if (slots[it->second]) {
        error = names[f] + ": level " + std::to_string(run.plan.level) + " " +
                std::string(BalanceBotName(run.plan.bot)) + " seed " + std::to_string(run.plan.seed) +
                " appears twice";
        return std::nullopt;
      }
      slots[it->second] = run;
    }
  }
  std::vector<BalanceRunResult> merged;
  merged.reserve(plans.size());
  for (std::size_t i = 0; i < plans.size(); ++i) {
    // Matching headers and shard numbers do not prove that each run is present, so every slot is
    // checked. The merged list then has the order of Plans, as if one machine had played it all.
    if (!slots[i]) {
      error = "level " + std::to_string(plans[i].level) + " " + std::string(BalanceBotName(plans[i].bot)) +
              " seed " + std::to_string(plans[i].seed) + " is in none of the runs files";
      return std::nullopt;
    }
    merged.push_back(std::move(*slots[i]));
  }
  return merged;
}

}  // namespace app
