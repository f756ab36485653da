#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velorin {

class Browser;
class Window;

// The pages of the author's site that the program links to.
enum class WebPage { Selvane, Index, SystDyn, Velorin };

// The page's path on the site, with its leading "/".
std::string_view pagePath(WebPage page);

// The site's address when the setting names none: a reserved name that belongs to no real site.
inline constexpr std::string_view kDefaultWebBase = "https://kaldor.example";

// The site's base address as the setting gives it, accepted only as "http://" or "https://"
// (either case), a host name or IPv4 address of letters, digits, hyphens and dots, an optional
// ":port", and no path, query or fragment; one final "/" is dropped. Returns the base without
// that "/", or nothing for any other text ("", "ftp://kaldor.example", "https://", a path…).
std::optional<std::string> checkedWebBase(std::string_view base);

// The page's address: the checked base immediately followed by the page's path, or, when the
// base is refused, the setting's text followed by the path, as the user would have to copy it.
std::string pageAddress(std::string_view base, WebPage page);

// Opens a page in the browser. A base address that is refused, or a browser that cannot be
// started, is told in a box that shows the page's address so that the user can copy it. Reads
// no field.
void ouvrirPage(Window& window, Browser& browser, std::string_view base, WebPage page);

} // namespace velorin
