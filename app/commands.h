// The window's command table: every button and menu entry, its caption and what it runs.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/appfolders.h"

namespace velorin {
class Window;
}
class Selvane;

// What a command may use besides the window's fields and pane: the folders of the data and
// result files, the cap on the data files shown, the fixed-point list kept from one search to the
// next, and the window itself for what only it does (closing, its About box).
struct CommandContext {
    Selvane& window;
    const velorin::AppFolders& folders;
    std::uintmax_t dataFileLimit;
    std::string& listePfixe;
};

// A menu of the menu bar.
struct WindowMenu {
    const char* name; // its objectName
    const char* caption;
};

struct WindowCommand {
    enum class Control { Button, MenuEntry };
    const char* name; // the control's objectName
    Control control;
    const char* menu; // the objectName of a menu entry's menu; nullptr for a button
    const char* caption; // as the control shows it, "&" before the access key
    void (*run)(CommandContext&, velorin::Window&);
};

// The menus, in the order of the menu bar: "&Graphiques", then "&?".
std::span<const WindowMenu> windowMenus();

// Every command, the buttons in the order of the window's tab index, then the entries of each
// menu in their order.
std::span<const WindowCommand> windowCommands();

// The command of a control, or nullptr when no command has that name.
const WindowCommand* findWindowCommand(std::string_view name);
