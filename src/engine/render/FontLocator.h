#pragma once
#include <string>

namespace engine {

// The interface's typefaces: DejaVu Sans (fonts-dejavu-core) for body text,
// its bold for labels, and Dosis ExtraBold (fonts-dosis), a heavy rounded face,
// for titles and numbers. Without Dosis the display face falls back to DejaVu bold.
enum class FontFace { Regular, Bold, Display };

// The face's file: what fontconfig picks for it, else the package's usual path.
// Empty when neither exists.
std::string FindFontFile(FontFace face);
// The bold interface font's file (DejaVu Sans Bold).
std::string FindInterfaceFont();

}  // namespace engine
