#pragma once

namespace engine {

// In the browser the data folder lives in memory until the page copies it to its
// IndexedDB: a file written outside the settings store asks for that copy with this.
// Elsewhere files are on disk already and it does nothing.
void PersistDataFolder();

}  // namespace engine
