/*
 * Checks the path from a configured web base to an opened page, plus two small helpers of the
 * about box. checkedWebBase accepts or refuses the base, and ouvrirPage joins an accepted base to
 * the address of a page and hands it to the Browser. When the base is refused or the browser does
 * not start, the address is shown in a message instead. FakeBrowser and FakeWindow record both
 * outcomes, so each test can also check that the other one did not happen.
 */
#include <gtest/gtest.h>

#include "fakewindow.h"
#include "reference/abouttexts.h"
#include "reference/browser.h"
#include "reference/weblinks.h"

using namespace velorin;

namespace {

// Records addresses and starts nothing; set starts to false before the call to play a browser that
// fails.
class FakeBrowser : public Browser {
public:
    bool open(const std::string& address) override
    {
        // Recorded before the result is given, so a failed start still counts as an attempt.
        opened.push_back(address);
        return starts;
    }
    std::vector<std::string> opened;
    bool starts = true;
};

TEST(WebBase, AcceptsOnlyAnHttpAddressWithAHostAndNoPath)
{
    // One closing slash is dropped but two are refused, and letter case is kept. For ports, 8080
    // passes while 0 and 65536, just outside 1 to 65535, do not.
    const struct {
        const char* base;
        const char* checked; // nullptr: refused
    } cases[] = {
        {"https://kaldor.example", "https://kaldor.example"},
        {"http://kaldor.example", "http://kaldor.example"},
        {"HTTPS://Kaldor.Example", "HTTPS://Kaldor.Example"},
        {"https://kaldor.example/", "https://kaldor.example"},
        {"http://localhost:8080", "http://localhost:8080"},
        {"http://192.168.0.1", "http://192.168.0.1"},
        {"", nullptr},
        {"kaldor.example", nullptr},
        {"ftp://kaldor.example", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"https://", nullptr},
        {"https:///", nullptr},
        {"https://kaldor.example/mathfon", nullptr},
        {"https://kaldor.example//", nullptr},
        {"https://kaldor.example?x=1", nullptr},
        {"https://kaldor.example#top", nullptr},
        {"https://user@kaldor.example", nullptr},
        {"https://kaldor..example", nullptr},
        {"https://-kaldor.example", nullptr},
        {"https://kaldor.example:", nullptr},
        {"https://kaldor.example:0", nullptr},
        {"https://kaldor.example:65536", nullptr},
        {"https://kaldor example", nullptr},
        {"https://kaldor.example\r\n", nullptr},
        {" https://kaldor.example", nullptr},
        {"https://kaldör.example", nullptr},
        {"https://kaldor.example\" & calc", nullptr},
    };
    for (const auto& c : cases) {
        const auto checked = checkedWebBase(c.base);
        // Comparing optionals makes a wrongly refused base a plain test failure, with no empty
        // value dereferenced.
        if (c.checked)
            EXPECT_EQ(checked, std::optional<std::string>(c.checked)) << c.base;
        else
            EXPECT_FALSE(checked) << c.base;
    }
    EXPECT_TRUE(checkedWebBase(kDefaultWebBase));
}

TEST(OuvrirPage, OpensEachPageOnceAndShowsNothing)
{
    const struct {
        WebPage page;
        const char* address;
    } links[] = {
        {WebPage::Selvane, "https://kaldor.example/mathfon/selvane.php"},
        {WebPage::Index, "https://kaldor.example/index.php"},
        {WebPage::SystDyn, "https://kaldor.example/systdyn.php"},
        {WebPage::Velorin, "https://kaldor.example/velorin.php"},
    };
    for (const auto& link : links) {
        // New fakes for each link, so that opened must hold exactly one address.
        FakeWindow window;
        FakeBrowser browser;
        // The base ends in a slash, yet the expected addresses have a single one before the page.
        ouvrirPage(window, browser, "https://kaldor.example/", link.page);
        EXPECT_EQ(browser.opened, std::vector<std::string>{link.address});
        EXPECT_TRUE(window.shown.empty());
        EXPECT_TRUE(window.paneHistory.empty());
    }
}

TEST(OuvrirPage, ABrowserThatCannotStartOrABadBaseShowsTheAddress)
{
    FakeWindow window;
    FakeBrowser broken;
    broken.starts = false;
    ouvrirPage(window, broken, "http://kaldor.example", WebPage::SystDyn);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_NE(window.shown[0].text.find("\r\nhttp://kaldor.example/systdyn.php"), std::string::npos);

    FakeWindow refused;
    FakeBrowser browser;
    // The refused base never reaches the browser. Its control character is shown as "?", so the
    // message holds no raw 01 byte.
    ouvrirPage(refused, browser, "ftp://kaldor.example\x01", WebPage::Index);
    EXPECT_TRUE(browser.opened.empty());
    ASSERT_EQ(refused.shown.size(), 1u);
    EXPECT_NE(refused.shown[0].text.find("web/base"), std::string::npos);
    EXPECT_NE(refused.shown[0].text.find("\r\nftp://kaldor.example?/index.php"), std::string::npos);
    EXPECT_EQ(refused.shown[0].text.find('\x01'), std::string::npos);
}

TEST(AboutTexts, CopyrightAndCentring)
{
    EXPECT_EQ(copyrightText(kAboutAuthorship), "Copyright © 2006-2007 Orvalen");
    // Half the free space, with exact halves going toward zero: 19200 - 4695 = 14505 gives 7252,
    // and 4000 - 4695 = -695 gives -347, a negative edge for a box wider than the screen. Other
    // fractions are not simply cut: 10001.6 - 4680 = 5321.6, half of it 2660.8, gives 2661.
    const struct {
        double screen, box;
        std::int64_t edge;
    } cases[] = {
        {19200, 4680, 7260}, {19200, 4695, 7252}, {4680, 4680, 0}, {4000, 4695, -347},
        {10000.4, 4680, 2660}, {10000.6, 4680, 2660}, {10001.6, 4680, 2661},
    };
    for (const auto& c : cases)
        EXPECT_EQ(centredEdge(c.screen, c.box), c.edge) << c.screen << " " << c.box;
}

} // namespace
