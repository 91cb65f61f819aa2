/*
 * Forwards each call to the settings store of whichever world is current at that moment, keeping
 * no state of its own.
 */
#include "engine/settings/Prefs.h"

#include "engine/core/World.h"
#include "engine/settings/SettingsStore.h"

namespace engine {

namespace {
// Null when no world is current or the current one has no store, so every caller tests it first.
SettingsStore* Store() {
  World* w = World::Current();
  return w ? w->services().settings : nullptr;
}
}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) {
  auto* s = Store();
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  auto* s = Store();
  return s ? s->GetString(key, defaultValue) : defaultValue;
}
// Ignores the kind of value: after SetString("a", "5") this is true, yet GetInt("a", 7) still
// gives 7.
bool Prefs::HasKey(const std::string& key) {
  auto* s = Store();
  return s && s->HasKey(key);
}
void Prefs::SetInt(const std::string& key, int value) {
  if (auto* s = Store()) s->SetInt(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
  if (auto* s = Store()) s->SetString(key, value);
}
void Prefs::DeleteAll() {
  if (auto* s = Store()) s->DeleteAll();
}

}  // namespace engine
