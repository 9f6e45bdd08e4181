// Conversion between the Windows-1252 texts of the project file and UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace skenbrus {

// Windows-1252 bytes to UTF-8. The five bytes that the code page leaves
// undefined are taken as the control characters of the same number.
std::string FranWindows1252(std::string_view bytes);

// UTF-8 to Windows-1252 bytes; nothing when the text is not valid UTF-8 or
// holds a character the code page cannot represent. The five control
// characters that FranWindows1252 makes of the undefined bytes become those
// bytes again.
std::optional<std::string> TillWindows1252(std::string_view utf8);

}  // namespace skenbrus
