/*
 * Turns a configured site address and a choice of page into a full address and has the browser
 * open it. checkedWebBase is the gate: it takes off the scheme, then gives the host to isHostName
 * and what follows the colon to isPort. ouvrirPage and pageAddress both apply it to the same base,
 * so the browser receives only addresses built on an accepted one.
 */
#include "reference/weblinks.h"

#include <algorithm>

#include "common/window.h"
#include "reference/browser.h"

namespace velorin {
namespace {

constexpr std::string_view kLinkTitle = "Page web";

// Only the text is folded to lower case, so the prefix must be given in lower case. The folding
// covers A to Z and does not depend on the locale.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool isAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Labels of letters, digits and inner hyphens, joined by single dots.
bool isHostName(std::string_view host)
{
    // 253 and 63 are the DNS limits for a whole name and for one label.
    if (host.empty() || host.size() > 253)
        return false;
    std::size_t start = 0;
    // The bound is inclusive so that a final dot is caught: for "a." the second turn starts at 2,
    // the size, finds an empty label and refuses the name.
    while (start <= host.size()) {
        // min turns npos, the result when no dot is left, into the end of the host.
        const std::size_t end = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-')
            return false;
        for (const char c : label) {
            if (!isAlnum(c) && c != '-')
                return false;
        }
        start = end + 1;
    }
    return true;
}

bool isPort(std::string_view port)
{
    // Five digits at most keep value below 100000, so it cannot overflow before the range test.
    if (port.empty() || port.size() > 5)
        return false;
    int value = 0;
    for (const char c : port) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

// The setting may hold anything: keep control characters out of the box, where they would break
// the address the user copies.
std::string printable(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
        // control characters, which would spoil accented UTF-8 letters.
        out += (byte < 0x20 || byte == 0x7F) ? '?' : c;
    }
    return out;
}

} // namespace

std::string_view pagePath(WebPage page)
{
    switch (page) {
    case WebPage::Selvane:
        return "/mathfon/selvane.php";
    case WebPage::Index:
        return "/index.php";
    case WebPage::SystDyn:
        return "/systdyn.php";
    case WebPage::Velorin:
        break;
    }
    return "/velorin.php";
}

std::optional<std::string> checkedWebBase(std::string_view base)
{
    std::size_t schemeLength = 0;
    if (startsWithNoCase(base, "http://"))
        schemeLength = 7;
    else if (startsWithNoCase(base, "https://"))
        schemeLength = 8;
    else
        return std::nullopt;
    std::string_view authority = base.substr(schemeLength);
    if (!authority.empty() && authority.back() == '/')
        authority.remove_suffix(1);
    const std::size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (!isHostName(host))
        return std::nullopt;
    if (colon != std::string_view::npos && !isPort(authority.substr(colon + 1)))
        return std::nullopt;
    return std::string(base.substr(0, schemeLength + authority.size()));
}

std::string pageAddress(std::string_view base, WebPage page)
{
    const auto checked = checkedWebBase(base);
    std::string address = checked ? *checked : printable(base);
    address += pagePath(page);
    return address;
}

void ouvrirPage(Window& window, Browser& browser, std::string_view base, WebPage page)
{
    const std::string address = pageAddress(base, page);
    if (!checkedWebBase(base)) {
        window.show({std::string(kLinkTitle),
                     "L'adresse du site « " + printable(base) + " » (réglage web/base) n'est pas une adresse http "
                     "ou https sans chemin : la page n'a pas été ouverte.\r\nAdresse de la page :\r\n" + address});
        return;
    }
    if (!browser.open(address)) {
        window.show({std::string(kLinkTitle),
                     "Le navigateur web n'a pas pu être lancé. Ouvrez vous-même la page :\r\n" + address});
    }
}

} // namespace velorin
