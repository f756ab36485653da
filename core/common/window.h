#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velorin {

// The three input fields of the main window. Their texts are the values: commands read them
// when they need them and never keep a numeric copy.
enum class Field { Entier, Ordrek, Elem };

enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

// A modal message box: no icon, plain text, CR LF line breaks. An empty title means the box
// has no title of its own, and the window shows the application's name instead.
struct Message {
    std::string title;
    std::string text;
    Buttons buttons = Buttons::Ok;
    // The field whose text the box refuses, if one is to blame: once the box is closed, the
    // window puts the focus there, its text selected, for the user to correct it.
    std::optional<Field> refusedField = std::nullopt;

    bool operator==(const Message&) const = default;
};

// A local date and time as the user reads it, plus the same moment as seconds on a continuous
// local scale, so that the difference of two stamps counts a run across midnight correctly.
struct Stamp {
    std::string text;
    std::int64_t seconds = 0;
};

// Everything a command sees of the main window: its fields, its output pane, its message boxes
// and the clock. The Qt window implements it over the real widgets; core tests script it.
class Window {
public:
    virtual ~Window() = default;

    virtual std::string field(Field which) const = 0;
    virtual void setField(Field which, const std::string& text) = 0;
    // Replaces the pane's whole text; the new text is painted before the call returns.
    virtual void setPane(const std::string& text) = 0;
    virtual Answer show(const Message& message) = 0;
    virtual Stamp now() = 0;
};

} // namespace velorin
