// What the play and sim commands do alike with their options before a run:
// opening the --store setting's store, with the message a person sees when
// it cannot be opened.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace app {

// A file beside the save the --store setting names (the default save's
// folder for ""), as a path; empty for ":memory:", which keeps nothing.
std::string BesideStore(const std::string& setting, const std::string& fileName);

// The store the --store setting names; null after "railguard: --store: <why>" on err.
std::unique_ptr<engine::KeyValueStore> OpenRunStore(const std::string& setting, std::ostream& err);

}  // namespace app
