/*
 * Writes the version label once, when the popup is created, after the base class's own setup; an
 * unset text is skipped.
 */
#include "game/ui/SettingPopup.h"

#include "engine/ui/UiText.h"
#include "game/services/AnalyticsEvents.h"

namespace game {

std::string SettingPopup::VersionLabel(std::string_view version) { return "Ver " + std::string(version); }

void SettingPopup::OnCreate() {
  UIBase::OnCreate();
  if (versionText != nullptr) {
    versionText->SetText(VersionLabel(AnalyticsEvents::BuildVersion()));
  }
}

}  // namespace game
