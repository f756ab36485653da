#pragma once

#include <string>

// The program's one setting: the base address of the author's site, the value "web/base" of
// the user's Velorin.ini (QSettings, INI format, user scope, organisation and application
// "Velorin"), read from that file alone and only when it is a regular file. Without it, the
// core's default address. The text comes back as stored; the core decides whether it is an
// address it accepts.
std::string webBaseSetting();
