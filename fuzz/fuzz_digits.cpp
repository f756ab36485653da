// The digit and silhouette commands on any field texts, one after the other on fresh windows:
// "Nombre de chiffres de p ", "Silhouette de p", "Nombre de silhouettes à  k chiffres" and "Liste
// des silhouettes de 1 à 9999". Each is small, so one target runs them all. Their texts are built
// here from what the window says they show (characters counted as code points, digits counted
// one by one, the power rounded half to even, C(k + 8, 8) silhouettes of k digits); none of them
// changes a field or writes a file.
// Input: the three fields (entier, ordrek, elem), one per line.
#include <array>

#include "arith/numbertext.h"
#include "commandchecks.h"
#include "commandfuzz.h"
#include "common/texts.h"
#include "digits/digitcommands.h"
#include "digits/silhouettecount.h"
#include "digits/silhouettelist.h"
#include "fuzzinput.h"

namespace {

using namespace velorin;
using fuzz::fail;

// The longest p whose digits the window counts: the field's texts are counted character by
// character, and a count is a signed 16-bit number.
constexpr std::size_t kMostCharacters = 32767;

struct Counts {
    std::size_t characters = 0;
    std::array<int, 10> digits{};
};

Counts countsOf(const std::string& p)
{
    Counts c;
    for (const char ch : p) {
        c.characters += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        if (ch >= '0' && ch <= '9')
            ++c.digits[static_cast<std::size_t>(ch - '0')];
    }
    return c;
}

// "(" the counts from 9 down to `lowest`, separated by ", ", ")".
std::string countList(const Counts& c, int lowest)
{
    std::string list = "(";
    for (int d = 9; d >= lowest; --d)
        list += std::to_string(c.digits[static_cast<std::size_t>(d)]) + (d > lowest ? ", " : ")");
    return list;
}

using Check = void (*)(const fuzz::FuzzWindow& before, const fuzz::FuzzWindow& after);

void run(const std::uint8_t* data, std::size_t size, void (*command)(Window&), Check check)
{
    const fuzz::FuzzWindow before = fuzz::windowFromInput(data, size);
    fuzz::runCommand(
        data, size, [command](Window& window, const std::filesystem::path&) { command(window); },
        [&](const fuzz::FuzzWindow& after) {
            fuzz::expectFieldsKept(before, after);
            fuzz::expectNoResultFile();
            for (const Message& box : after.shown())
                if (box.buttons != Buttons::Ok)
                    fail("a digit command asked a question", box.text);
            check(before, after);
        });
}

// The one box that refuses a p of more characters than a count holds, under the command's title.
std::vector<Message> tooLong(const std::string& title, const Counts& c)
{
    return {{title,
             "Le nombre p a " + std::to_string(c.characters) + " caractères : le décompte des chiffres en accepte au plus "
                 + std::to_string(kMostCharacters) + ".",
             Buttons::Ok, Field::Entier}};
}

void checkDigitCounts(const fuzz::FuzzWindow& before, const fuzz::FuzzWindow& after)
{
    const Counts c = countsOf(before.field(Field::Entier));
    if (c.characters > kMostCharacters) {
        if (after.shown() != tooLong(powerTitle(before.field(Field::Ordrek)), c) || after.paneWrites() != 0)
            fail("a p too long to count was not refused", after.shown().empty() ? "(no box)" : after.shown()[0].text);
        return;
    }
    std::vector<Message> expected{{powerTitle(before.field(Field::Ordrek)),
                                   "Nombre de chiffres du p choisi = " + std::to_string(c.characters)
                                       + "\r\nNombre de 9,8,7,6,5,4,3,2,1,0 dans p = " + countList(c, 0)}};
    if (c.characters == 40 && c.digits[9] >= 7)
        expected.push_back({"", "entrée avec 40 chiffres dont au moins 7 fois 9"});
    if (after.shown() != expected || after.paneWrites() != 0)
        fail("the digit counts differ", after.shown().empty() ? "(no box)" : after.shown()[0].text);
}

void checkSilhouette(const fuzz::FuzzWindow& before, const fuzz::FuzzWindow& after)
{
    const std::string title = "Transformations selvanes sur les entiers, k= " + before.field(Field::Ordrek);
    const Counts c = countsOf(before.field(Field::Entier));
    if (c.characters > kMostCharacters) {
        if (after.shown() != tooLong(title, c) || after.paneWrites() != 0)
            fail("a p too long for a silhouette was not refused", after.shown().empty() ? "(no box)" : after.shown()[0].text);
        return;
    }
    const std::vector<Message> expected{
        {title,
         std::string(kSilhouetteDefinition) + "\r\nSil(p) = " + countList(countsOf(before.field(Field::Entier)), 1)}};
    if (after.shown() != expected || after.paneWrites() != 0)
        fail("the silhouette differs", after.shown().empty() ? "(no box)" : after.shown()[0].text);
}

std::int64_t binomial(std::int64_t n, std::int64_t r)
{
    std::int64_t result = 1;
    for (std::int64_t i = 1; i <= r; ++i)
        result = result * (n - r + i) / i;
    return result;
}

void checkSilhouetteCount(const fuzz::FuzzWindow& before, const fuzz::FuzzWindow& after)
{
    const std::string power = before.field(Field::Ordrek);
    if (after.shown().size() != 1 || after.paneWrites() != 0)
        fail("the silhouette count shows one box and leaves the pane", power);
    const Message& box = after.shown()[0];
    if (box.title != "Nombre de silhouettes à " + power + " chiffres")
        fail("the silhouette count's title does not quote the power", box.title);
    const auto number = NumberText::parse(power);
    const auto k = number ? number->roundedHalfEven(INT16_MIN, INT16_MAX) : std::nullopt;
    if (!k) {
        // Refused: a reason about the power, never a count.
        if (box.text.rfind("La puissance k ", 0) != 0)
            fail("a power outside 16 bits or no number was counted", power);
        return;
    }
    const auto zeros = number->plus(-1).roundedHalfEven(INT32_MIN, INT32_MAX);
    const std::string bound = "9" + std::string(zeros && *zeros > 0 ? static_cast<std::size_t>(*zeros) : 0, '0');
    const std::string count = *k >= 1 && *k <= 23 ? std::to_string(binomial(*k + 8, 8)) : "0";
    const std::string expected = *k < 24 ? count + ", très inférieur à " + bound
                                         : "Non fourni ici, mais tout à fait calculable! et très inférieur à " + bound;
    if (box.text != expected)
        fail("the silhouette count differs", box.text.substr(0, 200) + "\n    expected: " + expected.substr(0, 200));
}

void checkSilhouetteList(const fuzz::FuzzWindow&, const fuzz::FuzzWindow& after)
{
    // The list files are generated from these lines; making them takes far longer than a run.
    static const std::string expected = "1;2;3;4;5;6;7;8;9;" + silhouetteListLine(2) + "\r\n" + silhouetteListLine(3)
                                      + "\r\n" + silhouetteListLine(4);
    const std::vector<Message> boxes{{"Compter sous les Transformations selvanes de 1 à 9999 (suite et totalité dans la "
                                      "fenêtre d'édition)",
                                      expected}};
    if (after.shown() != boxes || after.paneWrites() != 1 || after.pane() != expected)
        fail("the silhouette list differs from the list files", after.pane());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    run(data, size, &nombreDeChiffres, &checkDigitCounts);
    run(data, size, &silhouetteDeP, &checkSilhouette);
    run(data, size, &nombreDeSilhouettes, &checkSilhouetteCount);
    run(data, size, [](Window& window) { listeDesSilhouettes(window, fuzz::appFolder()); }, &checkSilhouetteList);
    return 0;
}
