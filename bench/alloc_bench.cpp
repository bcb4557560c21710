// Heap allocations in the steady frames of whole simulator runs.
//
// A benchmark plays one `sim` run (Sim::Run: several shipped levels in a row
// through one store, as the command does) and counts every heap allocation
// the process makes meanwhile. This program replaces malloc and its kin
// (forwarding to glibc's own), so allocations made by C code are counted as
// well as operator new's. It also wraps the headless driver's Step at link
// time (-Wl,--wrap), which tells it where each frame starts and ends, and
// the level flow's SetupNewLevel and StartLevel, which tell it which frames
// set a level up (one scene lives through the whole run: the loading screen
// sets each level up inside a frame):
//   1. the scene's first frame, the launch (every frame until the first
//      loading screen has handed over to the home screen or the first level:
//      the player is looking at "Loading...."), and a frame in which a level
//      is set up or started (the play press, the loading's hand-over), may
//      allocate: that is the game's and the level's set-up;
//   2. any other frame is steady: what it allocates is "frame" allocations;
//   3. what runs between two steady frames (the bot's presses, the advert
//      clock) is "between" allocations; what runs after a level's last frame
//      (its report line, the scene torn down) is the level's end, not counted.
// Each steady allocation's call stack is kept (glibc backtrace); at the end
// the program prints, to standard error, one line per level, the call sites
// that allocated in steady frames, named by addr2line, most first, and play's
// allocations summed by the folder of the code that asked. A pool filling
// itself on the clock or on a change of gun (its pre-creation) is told apart
// from play by its stack.
//
// `alloc_bench --check` plays the same runs without the benchmark library
// and exits 1 when play allocated in a steady frame; the count is of the
// game's own frames, deterministic for a seed: no timing. ./test runs it.
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/ArrivalSave.h"
#include "app/Sim.h"
#include "engine/core/HeadlessDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/combat/ShippedEnemyKinds.h"
#include "game/flow/GameData.h"
#include "game/level/LevelManager.h"
#include "game/ui/LoadingUi.h"
#include "BenchShippedData.h"

// ---- the malloc family, counted --------------------------------------------

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);
void __libc_free(void* p);
}

namespace {

enum class Phase { Off, SetUp, Frame, Between };

constexpr int kStackDepth = 24;

// One call stack that allocated in steady frames, and how often.
struct Stack {
  std::array<void*, kStackDepth> pcs{};
  int depth = 0;
  std::uint64_t hash = 0;
  std::size_t count = 0;
  bool inFrame = false;
  std::int64_t firstFrame = 0;  // the scene's frame count at the first and last allocation
  std::int64_t lastFrame = 0;
};

// Fixed storage: the hook must not allocate. Stacks are kept by hash in an
// open-addressed table; allocations between frames wait in `g_pending`
// until the next frame tells whether they were steady.
constexpr std::size_t kTableSize = 1 << 13;
// A frame's stacks wait here too until the frame is known steady: room for
// the largest frames (a pool's pre-creation makes thousands at once).
constexpr std::size_t kPendingSize = 1 << 15;
Stack g_stacks[kTableSize];
std::size_t g_stackCount = 0;
Stack g_pending[kPendingSize];
std::size_t g_pendingCount = 0;
std::size_t g_unrecorded = 0;  // steady allocations whose stack found no room

Phase g_phase = Phase::Off;
bool g_inHook = false;
bool g_setUpFrame = false;        // the frame running set a level up or started it
bool g_launching = false;         // the first loading screen has not handed over yet
std::size_t g_frameStart = 0;     // g_frameAllocs when the frame began
std::size_t g_frameStackStart = 0;  // g_pendingCount when the frame began
std::size_t g_frameAllocs = 0;    // in steady frames
std::size_t g_pendingAllocs = 0;  // since the last frame ended; steady if another frame follows
std::size_t g_betweenAllocs = 0;
std::size_t g_otherAllocs = 0;    // set-ups, first frames, level ends

void Record(const Stack& s) {
  for (std::size_t probe = 0; probe < kTableSize; ++probe) {
    Stack& slot = g_stacks[(s.hash + probe) & (kTableSize - 1)];
    if (slot.count == 0) {
      slot = s;
      ++g_stackCount;
      return;
    }
    if (slot.hash == s.hash && slot.depth == s.depth && slot.pcs == s.pcs && slot.inFrame == s.inFrame) {
      slot.count += s.count;
      slot.lastFrame = s.lastFrame;
      return;
    }
  }
  g_unrecorded += s.count;
}

Stack Capture(bool inFrame) {
  Stack s;
  s.depth = backtrace(s.pcs.data(), kStackDepth);
  s.hash = 1469598103934665603ull;
  for (int i = 0; i < s.depth; ++i) {
    s.hash = (s.hash ^ reinterpret_cast<std::uintptr_t>(s.pcs[static_cast<std::size_t>(i)])) * 1099511628211ull;
  }
  s.count = 1;
  s.inFrame = inFrame;
  const engine::Scene* scene = engine::Scene::Current();
  s.firstFrame = s.lastFrame = scene != nullptr ? scene->GetTime().FrameCount() : 0;
  return s;
}

void Counted() {
  if (g_phase == Phase::Off || g_inHook) {
    return;
  }
  if (g_phase == Phase::SetUp) {
    ++g_otherAllocs;
    return;
  }
  g_inHook = true;
  if (g_phase == Phase::Frame) {
    // Kept until the frame ends: a set-up inside it makes it a set-up frame.
    ++g_frameAllocs;
    if (g_pendingCount < kPendingSize) {
      g_pending[g_pendingCount++] = Capture(true);
    } else if (!g_setUpFrame) {
      ++g_unrecorded;
    }
  } else {
    ++g_pendingAllocs;
    if (g_pendingCount < kPendingSize) {
      g_pending[g_pendingCount++] = Capture(false);
    } else {
      ++g_unrecorded;
    }
  }
  g_inHook = false;
}

// What ran since the last frame: between two steady frames, or a level's end.
void SettlePending(bool steady) {
  if (steady) {
    g_betweenAllocs += g_pendingAllocs;
    for (std::size_t i = 0; i < g_pendingCount; ++i) {
      Record(g_pending[i]);
    }
  } else {
    g_otherAllocs += g_pendingAllocs;
  }
  g_pendingAllocs = 0;
  g_pendingCount = 0;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
  Counted();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  Counted();
  return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
  Counted();
  return __libc_realloc(p, size);
}
void free(void* p) { __libc_free(p); }
void* memalign(std::size_t align, std::size_t size) {
  Counted();
  return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) {
  Counted();
  return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) {
  Counted();
  void* p = __libc_memalign(align, size);
  if (p == nullptr) {
    return ENOMEM;
  }
  *out = p;
  return 0;
}

// ---- frames, told apart by wrapping the driver's Step -----------------------

void __real__ZN6engine14HeadlessDriver4StepEi(engine::HeadlessDriver* driver, int frames);

void __wrap__ZN6engine14HeadlessDriver4StepEi(engine::HeadlessDriver* driver, int frames) {
  engine::Scene* scene = engine::Scene::Current();
  const bool counting = g_phase != Phase::Off;
  const bool steady = counting && scene != nullptr && scene->GetTime().FrameCount() > 0 && frames == 1;
  if (counting) {
    SettlePending(steady);
    g_phase = steady ? Phase::Frame : Phase::SetUp;
    g_setUpFrame = false;
    g_frameStart = g_frameAllocs;
    g_frameStackStart = g_pendingCount;
  }
  __real__ZN6engine14HeadlessDriver4StepEi(driver, frames);
  if (counting) {
    if (g_launching && scene != nullptr) {
      // Looked up in the hook's own state, so the search is not counted.
      const bool wasInHook = g_inHook;
      g_inHook = true;
      const game::LoadingUi* loading = scene->FindObjectOfType<game::LoadingUi>(true);
      g_inHook = wasInHook;
      g_setUpFrame = true;
      g_launching = loading == nullptr || !loading->isFirstTimeLoaded || loading->IsShowing();
    }
    if (g_phase == Phase::Frame) {
      if (g_setUpFrame) {
        // A level was set up or started in this frame: its allocations are the set-up's.
        g_otherAllocs += g_frameAllocs - g_frameStart;
        g_frameAllocs = g_frameStart;
      } else {
        for (std::size_t i = g_frameStackStart; i < g_pendingCount; ++i) {
          Record(g_pending[i]);
        }
      }
      g_pendingCount = g_frameStackStart;
    }
    g_phase = Phase::Between;
  }
}

// The level flow's set-up and start: the frame they run in is a set-up frame.
void __real__ZN4game12LevelManager13SetupNewLevelEv(game::LevelManager* level);
void __real__ZN4game12LevelManager10StartLevelEv(game::LevelManager* level);

void __wrap__ZN4game12LevelManager13SetupNewLevelEv(game::LevelManager* level) {
  g_setUpFrame = true;
  __real__ZN4game12LevelManager13SetupNewLevelEv(level);
}

void __wrap__ZN4game12LevelManager10StartLevelEv(game::LevelManager* level) {
  g_setUpFrame = true;
  __real__ZN4game12LevelManager10StartLevelEv(level);
}

}  // extern "C"

namespace {

// ---- the runs ----------------------------------------------------------------

const game::GameData& Shipped() { return benchsupport::ShippedData("alloc_bench"); }

struct RunCase {
  const char* name;
  app::SimBotKind bot;
  int firstLevel;
  int levels;
  // Starts from the balance tool's arrival save at firstLevel (the guns,
  // crew and coins a player brings there) instead of a new save.
  bool arrive = false;
};

// Several shipped levels in a row for the smart bot (wins move on); the idle
// bot loses, so its runs replay a level and play the lose popup's flow.
constexpr RunCase kRuns[] = {
    {"smart_levels_1_to_8", app::SimBotKind::Smart, 1, 8},
    {"idle_level_1_thrice", app::SimBotKind::Idle, 1, 3},
    {"idle_level_5_twice", app::SimBotKind::Idle, 5, 2},
    // The late levels' guns, bosses and crew, as a player arrives there.
    {"smart_levels_12_to_16_arrived", app::SimBotKind::Smart, 12, 5, true},
};

struct RunCount {
  std::size_t frameAllocs = 0;
  std::size_t betweenAllocs = 0;
  std::size_t otherAllocs = 0;
  std::int64_t steadyFrames = 0;
  std::vector<std::string> levelLines;
};

RunCount PlayRun(const RunCase& run) {
  engine::MemoryStore store;
  app::SimSettings settings;
  settings.bot = run.bot;
  // RAILGUARD_ALLOC_SEED=N plays the runs with another seed (./test uses 7).
  const char* seedWanted = std::getenv("RAILGUARD_ALLOC_SEED");
  settings.seed = seedWanted != nullptr ? std::strtoull(seedWanted, nullptr, 10) : 7;
  settings.firstLevel = run.firstLevel;
  settings.levels = run.levels;
  const game::ShippedEnemyKinds kinds;
  if (run.arrive) {
    // The way there is not counted: only the run from the save is.
    const engine::IntKeyMap arrival =
        app::PlayArrivalCampaign(Shipped(), app::ArrivalCampaignSeed(settings.seed), run.firstLevel,
                                 app::kLevelTimeLimitSeconds)
            .For(run.firstLevel);
    if (!app::WriteArrivalSave(store, arrival)) {
      std::fprintf(stderr, "%s: the arrival save could not be written\n", run.name);
      std::exit(1);
    }
  }
  app::Sim sim(Shipped(), store, settings);
  g_frameAllocs = g_betweenAllocs = g_otherAllocs = g_pendingAllocs = g_pendingCount = g_unrecorded = 0;
  std::fill(std::begin(g_stacks), std::end(g_stacks), Stack{});
  g_stackCount = 0;
  g_phase = Phase::SetUp;
  g_launching = true;
  const app::SimReport report = sim.Run(nullptr);
  SettlePending(false);
  g_phase = Phase::Off;

  RunCount count;
  count.frameAllocs = g_frameAllocs;
  count.betweenAllocs = g_betweenAllocs;
  count.otherAllocs = g_otherAllocs;
  for (const app::SimLevelResult& level : report.Levels()) {
    // Frames after the decision (the level's end popups) are steady frames too.
    count.steadyFrames += std::max<std::int64_t>(0, level.frames - 1);
    count.levelLines.push_back(app::SimReport::ProgressLine(level));
  }
  return count;
}

// ---- who allocated ---------------------------------------------------------

// One line per return address: function, file and line (addr2line on this
// program; the shared libraries' by their exported names).
std::string Symbolize(const std::vector<void*>& pcs) {
  Dl_info self{};
  if (dladdr(reinterpret_cast<void*>(&Symbolize), &self) == 0) {
    return {};
  }
  std::string out;
  for (void* pc : pcs) {
    Dl_info info{};
    if (dladdr(pc, &info) == 0) {
      out += "      ??\n";
      continue;
    }
    if (info.dli_fbase != self.dli_fbase) {
      out += "      ";
      out += info.dli_sname != nullptr ? info.dli_sname : "??";
      out += " in ";
      out += info.dli_fname != nullptr ? info.dli_fname : "??";
      out += "\n";
      continue;
    }
    // A return address points after the call; one byte back is inside it.
    const auto offset = reinterpret_cast<std::uintptr_t>(pc) - reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
    char command[256];
    std::snprintf(command, sizeof command, "addr2line -C -f -p -e /proc/%d/exe 0x%zx", static_cast<int>(getpid()),
                  static_cast<std::size_t>(offset));
    if (FILE* pipe = popen(command, "r")) {
      char buffer[4096];
      while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line(buffer);
        constexpr std::size_t kWidth = 200;
        if (line.size() > kWidth) {
          line = line.substr(0, kWidth) + "...\n";
        }
        out += "      " + line;
      }
      pclose(pipe);
    }
  }
  return out;
}

// Names every return address of the kept stacks at once (one addr2line run):
// per address its frames, innermost first, the functions inlined at the call
// included.
std::map<void*, std::vector<std::string>> NameAddresses() {
  std::map<void*, std::vector<std::string>> names;
  Dl_info self{};
  dladdr(reinterpret_cast<void*>(&NameAddresses), &self);
  std::vector<void*> own;
  for (const Stack& s : g_stacks) {
    for (int i = 0; i < s.depth; ++i) {
      void* pc = s.pcs[static_cast<std::size_t>(i)];
      if (s.count == 0 || names.count(pc) > 0) {
        continue;
      }
      Dl_info info{};
      if (dladdr(pc, &info) != 0 && info.dli_fbase == self.dli_fbase) {
        names[pc] = {"??"};
        own.push_back(pc);
      } else {
        names[pc] = {std::string(info.dli_sname != nullptr ? info.dli_sname : "??") + " in " +
                     (info.dli_fname != nullptr ? info.dli_fname : "??")};
      }
    }
  }
  char list[] = "/tmp/alloc_bench_pcs_XXXXXX";
  const int fd = mkstemp(list);
  if (fd < 0) {
    return names;
  }
  std::string text;
  std::map<std::uintptr_t, void*> byOffset;
  for (void* pc : own) {
    // A return address points after the call; one byte back is inside it.
    const std::uintptr_t offset =
        reinterpret_cast<std::uintptr_t>(pc) - reinterpret_cast<std::uintptr_t>(self.dli_fbase) - 1;
    byOffset[offset] = pc;
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%zx\n", static_cast<std::size_t>(offset));
    text += hex;
  }
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    byOffset.clear();
  }
  close(fd);
  // -a starts each address's lines with it; " (inlined by) " continues them.
  const std::string command = "addr2line -a -i -C -f -p -e /proc/" + std::to_string(getpid()) + "/exe < " + list;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[8192];
    std::vector<std::string>* current = nullptr;
    constexpr std::string_view kInlined = " (inlined by) ";
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
      std::string line(buffer);
      if (!line.empty() && line.back() == '\n') {
        line.pop_back();
      }
      if (line.rfind("0x", 0) == 0) {
        const std::size_t colon = line.find(": ");
        const auto it = byOffset.find(static_cast<std::uintptr_t>(std::strtoull(line.c_str(), nullptr, 16)));
        current = it != byOffset.end() ? &names[it->second] : nullptr;
        if (current != nullptr) {
          current->assign(1, colon != std::string::npos ? line.substr(colon + 2) : line);
        }
      } else if (current != nullptr && line.rfind(kInlined, 0) == 0) {
        current->push_back(line.substr(kInlined.size()));
      }
    }
    pclose(pipe);
  }
  std::remove(list);
  return names;
}

// The library's own frames say nothing about who asked.
bool IsPlumbing(const std::string& name) {
  for (const char* prefix : {"std::", "void std::", "__gnu_cxx::", "operator new", "_Zn", "malloc", "__wrap_",
                             "(anonymous namespace)::Capture", "(anonymous namespace)::Counted"}) {
    if (name.rfind(prefix, 0) == 0) {
      return true;
    }
  }
  return name.find("alloc_bench.cpp") != std::string::npos;
}

// "src/game/combat" for a frame named "... at /path/src/game/combat/X.cpp:12".
std::string AreaOf(const std::string& frame) {
  const std::size_t at = frame.rfind("/src/");
  if (at == std::string::npos) {
    return {};
  }
  const std::size_t end = frame.rfind('/');
  return end > at ? frame.substr(at + 1, end - at - 1) : std::string{};
}

struct Site {
  std::size_t count = 0;
  bool inFrame = false;
  std::int64_t firstFrame = 0;
  std::int64_t lastFrame = 0;
};

struct Attribution {
  std::size_t precreated = 0;  // steady-frame allocations of the pools' scheduled pre-creation
  std::size_t others = 0;      // everything else in steady frames
};

// Groups the kept stacks by their first game frames and prints them, most
// first. A pool's SpawnAmount fills it a moment after the scene starts, by a
// routine (DelaySpawnAmount), and a gun mounted in the middle of a level
// builds its bullets then (PreCreate): that is pre-creation, set-up that runs
// on the clock or on a change of gun, and is counted apart from what play
// itself allocates.
Attribution PrintSites(const char* run) {
  const std::map<void*, std::vector<std::string>> names = NameAddresses();
  std::map<std::string, Site> sites;
  std::map<std::string, std::size_t> areas;  // play's steady-frame allocations by folder of the asking code
  Attribution out;
  // RAILGUARD_ALLOC_FRAMES=N keys the sites by N frames instead of two.
  const char* framesWanted = std::getenv("RAILGUARD_ALLOC_FRAMES");
  const int keyFrames = framesWanted != nullptr ? std::max(1, std::atoi(framesWanted)) : 2;
  for (const Stack& s : g_stacks) {
    if (s.count == 0) {
      continue;
    }
    // Grouped by who asked: the first two frames of game code that is not a
    // pool's own (or, for the engine's own allocations, of engine code).
    std::string key;
    std::string engineKey;
    std::string area;
    int gameFrames = 0;
    int engineFrames = 0;
    bool precreation = false;
    for (int i = 0; i < s.depth; ++i) {
      for (const std::string& name : names.at(s.pcs[static_cast<std::size_t>(i)])) {
        precreation = precreation || name.find("DelaySpawnAmount") != std::string::npos ||
                      name.find("::PreCreate(") != std::string::npos;
        if (IsPlumbing(name)) {
          continue;
        }
        const std::string line = "      " + (name.size() > 180 ? name.substr(0, 180) + "..." : name) + "\n";
        const bool isPool = name.find("Pooling<") != std::string::npos;
        if (area.empty() && !isPool && name.rfind("game::", 0) == 0) {
          area = AreaOf(name);
        }
        if (name.rfind("game::", 0) == 0 && !isPool && gameFrames < keyFrames) {
          key += line;
          ++gameFrames;
        } else if (name.rfind("engine::", 0) == 0 && engineFrames < keyFrames) {
          engineKey += line;
          ++engineFrames;
        }
      }
    }
    if (key.empty()) {
      key = engineKey;
    }
    if (s.inFrame) {
      (precreation ? out.precreated : out.others) += s.count;
      if (!precreation) {
        areas[area.empty() ? "engine" : area] += s.count;
      }
    }
    Site& site = sites[(precreation ? "[pre-creation] " : "") + key];
    site.firstFrame = site.count == 0 ? s.firstFrame : std::min(site.firstFrame, s.firstFrame);
    site.lastFrame = std::max(site.lastFrame, s.lastFrame);
    site.count += s.count;
    site.inFrame = site.inFrame || s.inFrame;
  }
  std::vector<std::pair<const std::string*, const Site*>> order;
  for (const auto& [key, site] : sites) {
    order.emplace_back(&key, &site);
  }
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second->count > b.second->count; });
  const char* sitesWanted = std::getenv("RAILGUARD_ALLOC_SITES");
  const std::size_t kSitesShown = sitesWanted != nullptr ? static_cast<std::size_t>(std::max(1, std::atoi(sitesWanted))) : 30;
  for (std::size_t i = 0; i < order.size() && i < kSitesShown; ++i) {
    const Site& site = *order[i].second;
    const bool pre = order[i].first->rfind("[pre-creation] ", 0) == 0;
    std::fprintf(stderr, "  %zu allocation(s) %s%s, frames %lld to %lld, from:\n%s", site.count,
                 site.inFrame ? "in steady frames" : "between steady frames", pre ? " (a pool's pre-creation)" : "",
                 static_cast<long long>(site.firstFrame), static_cast<long long>(site.lastFrame),
                 order[i].first->c_str() + (pre ? std::strlen("[pre-creation] ") : 0));
  }
  if (order.size() > kSitesShown) {
    std::fprintf(stderr, "  ... and %zu more call site(s)\n", order.size() - kSitesShown);
  }
  for (const auto& [area, count] : areas) {
    std::fprintf(stderr, "  play in steady frames, asked for by %s: %zu\n", area.c_str(), count);
  }
  if (g_unrecorded > 0) {
    std::fprintf(stderr, "  %zu steady allocation(s) found no room in the stack table\n", g_unrecorded);
  }
  (void)run;
  return out;
}

// Prints the run and returns what its steady frames allocated, pre-creation apart.
Attribution Report(const RunCase& run, const RunCount& count) {
  std::fprintf(stderr, "%s: %lld steady frames, %zu allocation(s) in them, %zu between them, %zu in set-ups\n",
               run.name, static_cast<long long>(count.steadyFrames), count.frameAllocs, count.betweenAllocs,
               count.otherAllocs);
  for (const std::string& line : count.levelLines) {
    std::fprintf(stderr, "  %s\n", line.c_str());
  }
  const Attribution split = PrintSites(run.name);
  std::fprintf(stderr, "%s: in steady frames %zu by the pools' pre-creation, %zu by play\n", run.name,
               split.precreated, split.others);
  return split;
}

void RunAllocations(benchmark::State& state, const RunCase& run) {
  engine::Log::SetLevel("error");
  RunCount count;
  for (auto _ : state) {
    count = PlayRun(run);
  }
  const Attribution split = Report(run, count);
  const double frames = static_cast<double>(count.steadyFrames);
  const auto perFrame = [frames](std::size_t n) { return frames > 0 ? static_cast<double>(n) / frames : 0.0; };
  state.counters["steady_frames"] = frames;
  state.counters["frame_allocs"] = static_cast<double>(count.frameAllocs);
  state.counters["precreated"] = static_cast<double>(split.precreated);
  state.counters["between_allocs"] = static_cast<double>(count.betweenAllocs);
  state.counters["allocs_per_frame"] = perFrame(count.frameAllocs);
  state.counters["play_allocs_per_frame"] = perFrame(split.others);
}

// Fails when play allocated in a steady frame (pre-creation and the
// simulator's own presses between frames are reported, not failed).
int Check() {
  engine::Log::SetLevel("error");
  int failures = 0;
  for (const RunCase& run : kRuns) {
    const RunCount count = PlayRun(run);
    // An allocation whose stack found no room cannot be told apart from play's.
    if (Report(run, count).others > 0 || g_unrecorded > 0) {
      ++failures;
    }
  }
  if (failures > 0) {
    std::fprintf(stderr, "alloc_bench --check: %d run(s) allocated in steady frames\n", failures);
    return 1;
  }
  std::fprintf(stderr, "alloc_bench --check: no steady frame allocated in play\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The first backtrace loads the unwinder; not inside a counted frame.
  void* warm[4];
  backtrace(warm, 4);
  if (argc == 2 && std::strcmp(argv[1], "--check") == 0) {
    return Check();
  }
  for (const RunCase& run : kRuns) {
    benchmark::RegisterBenchmark(run.name, [&run](benchmark::State& state) { RunAllocations(state, run); })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
