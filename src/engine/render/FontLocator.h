#pragma once
#include <string>

namespace engine {

// The interface font's file: what fontconfig picks for "DejaVu Sans:bold"
// (fonts-dejavu-core), else its well-known Debian path. Empty when neither exists.
std::string FindInterfaceFont();

}  // namespace engine
