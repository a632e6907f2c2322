// The names the program's files are kept under: the settings in ~/.config/Quildar/Mirvel.conf
// (the registry key Software\Quildar\Mirvel elsewhere), the kept games in
// ~/.local/share/Quildar/Mirvel/.
//
// They are not made the application's own names: Qt gives the application's name to the
// window's class on X11, which the desktop entry matches as "mirvel" (StartupWMClass), so the
// folders are made of these names where they are needed.
#pragma once

inline constexpr const char* OrganisationName = "Quildar";
inline constexpr const char* ApplicationName = "Mirvel";
