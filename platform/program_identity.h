#pragma once
// Who the program is: the name and version it shows, and the id it is known by on the desktop
// (the .desktop entry, the icon and the AppStream metadata carry the same id).

namespace vardle {

inline constexpr const char* ProgramName = "Vardle";
inline constexpr const char* ProgramVersionText = "V 5.7f";
inline constexpr const char* ProgramDesktopId = "io.github.vardle.Vardle";

}  // namespace vardle
