// Opening a page of the author's site with any base address: a base that is refused never
// reaches the browser and is told in a box that shows the page's address; an accepted one opens
// exactly its page, and a browser that cannot start is told in a box with the address.
// Input: the base address (the first line, as the setting would hold it), then a line whose
// first byte picks the page, then a line whose first byte, when odd, makes the browser fail.
#include <regex>

#include "commandchecks.h"
#include "commandfuzz.h"
#include "fuzzinput.h"
#include "reference/browser.h"
#include "reference/weblinks.h"

namespace {

using namespace velorin;
using fuzz::fail;

class FakeBrowser : public Browser {
public:
    explicit FakeBrowser(bool starts) : m_starts(starts) {}
    bool open(const std::string& address) override
    {
        opened.push_back(address);
        return m_starts;
    }
    std::vector<std::string> opened;

private:
    bool m_starts;
};

constexpr WebPage kPages[] = {WebPage::Selvane, WebPage::Index, WebPage::SystDyn, WebPage::Velorin};

// What any accepted base looks like, and a plain kind of base that must be accepted.
const std::regex kAcceptable("^[hH][tT][tT][pP][sS]?://[A-Za-z0-9.-]+(:[0-9]+)?/?$");
const std::regex kPlain("^https?://[a-z][a-z0-9]{0,20}(\\.[a-z][a-z0-9]{0,20}){0,3}(:[1-9][0-9]{0,3})?/?$");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto parts = fuzz::splitLines(fuzz::bytes(data, size), 2);
    const std::string base = fuzz::asFieldText(parts[0]);
    const WebPage page = kPages[parts[1].empty() ? 0 : static_cast<unsigned char>(parts[1][0]) % 4];
    const bool starts = parts[2].empty() || !(static_cast<unsigned char>(parts[2][0]) & 1);

    fuzz::FuzzWindow window("789", "3", "17", "");
    FakeBrowser browser(starts);
    ouvrirPage(window, browser, base, page);
    if (window.field(Field::Entier) != "789" || window.field(Field::Ordrek) != "3" || window.field(Field::Elem) != "17"
        || window.paneWrites() != 0)
        fail("a web link changed the window", base);

    const auto checked = checkedWebBase(base);
    const bool acceptable = std::regex_match(base, kAcceptable);
    if (checked && !acceptable)
        fail("a base address with more than a scheme, a host and a port was accepted", base);
    if (!checked && std::regex_match(base, kPlain))
        fail("a plain http or https base address was refused", base);
    const std::string address = pageAddress(base, page);
    if (checked) {
        if (address != *checked + std::string(pagePath(page)) || (!base.empty() && base.back() != '/' && *checked != base))
            fail("the page's address is not the base followed by the page's path", address);
        if (browser.opened != std::vector<std::string>{address})
            fail("the browser did not receive exactly the page's address", address);
    } else if (!browser.opened.empty()) {
        fail("a refused base address reached the browser", base);
    }
    const bool told = !checked || !starts;
    if (window.shown().size() != (told ? 1u : 0u))
        fail("a failure to open the page must be told in one box, and only then", base);
    if (told && window.shown()[0].text.find(address) == std::string::npos)
        fail("the box does not show the page's address for the user to copy", window.shown()[0].text);
    return 0;
}
