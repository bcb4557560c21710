/*
 * Reads the services settings from JSON text into a fresh object and replaces the current settings
 * only if no error was collected. Each section is read through a JsonFields view, and all views
 * append to one shared error list, so a single load can report problems from several sections.
 * Loading from a file ends in the same parser.
 */
#include "game/services/ServicesData.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/DataFile.h"
#include "game/util/CatalogueLoad.h"
#include "game/util/JsonFields.h"

namespace game {

namespace {

constexpr float kMinSeconds = 0.1f;
constexpr float kMaxSeconds = 600.0f;

// Appends entries even when some of their fields are bad; that is harmless because the caller
// discards the whole result once errors holds anything.
void ReadCalendar(JsonFields& section, const std::string& file, std::vector<std::string>& errors,
                  NoticeCalendar& out) {
  const nlohmann::json* days = section.Array("inDayTimers");
  if (days == nullptr) {
    return;
  }
  for (std::size_t d = 0; d < days->size(); ++d) {
    // The path locates an entry in messages: the second reminder of the first day is
    // notifications.inDayTimers[0].indayTimer[1].
    const std::string dayPath = "notifications.inDayTimers[" + std::to_string(d) + "]";
    JsonFields day((*days)[d], file, dayPath, errors);
    InDayTimer entry;
    entry.dayName = day.String("dayName");
    entry.dayIndex = day.Int("dayIndex", 1, 1, 366);
    entry.isFromCurrentTime = day.Bool("isFromCurrentTime", false);
    if (const nlohmann::json* timers = day.Array("indayTimer")) {
      for (std::size_t t = 0; t < timers->size(); ++t) {
        JsonFields timer((*timers)[t], file, dayPath + ".indayTimer[" + std::to_string(t) + "]", errors);
        TimerAndContent item;
        item.timer = timer.Int("timer", 0, 0, 8784);
        item.title = timer.String("title");
        item.content = timer.String("content");
        // An entry that is not an object also leaves the title empty, so the check is limited to
        // objects to avoid blaming a missing title for a wrong type.
        if (timer.IsObject() && item.title.empty()) {
          timer.Error("title", "must not be empty");
        }
        timer.RejectUnknown();
        entry.indayTimer.push_back(std::move(item));
      }
    }
    day.RejectUnknown();
    out.inDayTimers.push_back(std::move(entry));
  }
}

}  // namespace

bool ServicesData::LoadFromJson(std::string_view jsonText, std::string_view fileName, std::string& error) {
  const std::string file(fileName);
  nlohmann::json document;
  if (!engine::ParseJsonDocument(jsonText, fileName, document, error)) {
    return false;
  }
  std::vector<std::string> errors;
  // Everything is read into this object, so a failed load leaves the settings already held by this
  // one untouched.
  ServicesData read;
  JsonFields root(document, file, "", errors);

  JsonFields ads = root.Object("ads");
  read.adsUnitInfo.sdkKeyAndroid = ads.String("sdkKeyAndroid");
  read.adsUnitInfo.sdkKeyIos = ads.String("sdkKeyIos");
  read.adsUnitInfo.AndroidOpenAdUnitId = ads.String("AndroidOpenAdUnitId");
  read.adsUnitInfo.IosOpenAdUnitId = ads.String("IosOpenAdUnitId");
  // Comes after the section's last read, as in the other sections; read a new field above this
  // call.
  ads.RejectUnknown();

  JsonFields local = root.Object("localAdNetwork");
  // Refers into read, so these values are also dropped on failure. For the revenue below, the
  // float nearest 0.004 times 1e6 is about 4000.0002, which rounds to 4000 and divides back to
  // 0.004.
  engine::LocalAdNetworkSettings& net = read.localAdNetwork;
  net.loadSeconds = local.Float("loadSeconds", 1.0f, kMinSeconds, kMaxSeconds);
  net.interstitialSeconds = local.Float("interstitialSeconds", 5.0f, kMinSeconds, kMaxSeconds);
  net.rewardedSeconds = local.Float("rewardedSeconds", 6.0f, kMinSeconds, kMaxSeconds);
  net.appOpenSeconds = local.Float("appOpenSeconds", 4.0f, kMinSeconds, kMaxSeconds);
  // Read as a float; kept to the micro-dollar the networks report in.
  net.revenuePerImpression =
      std::round(static_cast<double>(local.Float("revenuePerImpression", 0.004f, 0.0f, 1.0f)) * 1e6) / 1e6;
  net.networkName = local.String("networkName", "LocalAdNetwork");
  local.RejectUnknown();

  JsonFields analytics = root.Object("analytics");
  read.analytics.levelSuffixFormat = analytics.String("levelSuffixFormat", "000");
  // The format is a digit count written as zeros: "000" passes, while an empty text or "0#0" is
  // reported.
  if (analytics.IsObject() && (read.analytics.levelSuffixFormat.empty() ||
                               read.analytics.levelSuffixFormat.find_first_not_of('0') != std::string::npos)) {
    analytics.Error("levelSuffixFormat", "must be one or more \"0\" (the least number of digits), found \"" +
                                             read.analytics.levelSuffixFormat + "\"");
  }
  read.analytics.mediationPlatformName = analytics.String("mediationPlatformName");
  read.analytics.appOpenPlatformName = analytics.String("appOpenPlatformName");
  analytics.RejectUnknown();

  JsonFields notifications = root.Object("notifications");
  ReadCalendar(notifications, file, errors, read.noticeCalendar);
  notifications.RejectUnknown();
  root.RejectUnknown();
  // Tested only after all sections have been read, so the joined message covers the entire
  // document.
  if (!JoinLoadErrors(errors, error)) {
    return false;
  }
  *this = std::move(read);
  return true;
}

bool ServicesData::LoadFromFile(const std::string& path, std::string& error) {
  // The lambda writes to this object only through LoadFromJson, so a file gets the same
  // all-or-nothing replacement as text.
  return LoadTableFile(path, error, [this](std::string_view text, const std::string& name, std::string& e) {
    return LoadFromJson(text, name, e);
  });
}

}  // namespace game
