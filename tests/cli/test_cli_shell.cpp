// velorin-cli as a shell tool: its data formats against its text, the steps to a cycle against a
// plain model, values read from standard input, -o, its help at several widths and its progress
// bar under a pseudo-terminal, its manual page through groff and its completion through bash.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>

#include "arith/digitpower.h"
#include "cli/clirun.h"
#include "diskfaults.h"

namespace {

using namespace velorin::test;
namespace fs = std::filesystem;

// A JSON value, as a strict parser of RFC 8259 reads it: enough to check what velorin-cli writes.
struct Json {
    enum class Type { Null, Boolean, Number, String, Array, Object } type = Type::Null;
    std::string text; // a number's digits, a string's characters
    std::vector<Json> items;
    // Kept in the order read, repeated names included, so that the order of the keys can be
    // compared with the columns of the TSV.
    std::vector<std::pair<std::string, Json>> members;

    const Json* find(const std::string& key) const
    {
        for (const auto& [name, value] : members) {
            if (name == key)
                return &value;
        }
        return nullptr;
    }
};

// Recursive descent with a single cursor: parse looks at the next character and hands over to the
// rule for it, and objects and arrays call parse again for what they hold. When a rule fails, the
// cursor is not moved back to where the value began, since a failure ends the whole document. The
// text is viewed and not copied, so it has to outlive the parser.
class JsonParser {
public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    // The one value of the text, or nothing when the text is not exactly one JSON value.
    std::optional<Json> document()
    {
        Json value;
        if (!parse(value))
            return std::nullopt;
        blanks();
        // Anything left after the value makes the text invalid. This is also what refuses 01: the
        // number rule takes the 0, and the 1 remains.
        if (m_at != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    void blanks()
    {
        while (m_at < m_text.size() && std::string_view(" \t\r\n").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
    }
    // Skips blanks first, and they stay skipped even when c is not next, which is harmless between
    // tokens. It must not be used inside a string, where it would swallow spaces.
    bool take(char c)
    {
        blanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    bool literal(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }
    // Puts the code point in one to four bytes, the first marking the length and the others
    // carrying 6 bits each. U+00E9 takes two: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    static void appendUtf8(std::string& to, char32_t c)
    {
        if (c < 0x80) {
            to += static_cast<char>(c);
        } else if (c < 0x800) {
            to += static_cast<char>(0xC0 | (c >> 6));
            to += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            to += static_cast<char>(0xE0 | (c >> 12));
            to += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            to += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            to += static_cast<char>(0xF0 | (c >> 18));
            to += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            to += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            to += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    // Takes exactly four digits, with letters in either case, and checks the length before the
    // cursor moves. 00e9 builds up as 0, 0, 14, then 14 * 16 + 9 = 233.
    bool hex4(char32_t& value)
    {
        if (m_at + 4 > m_text.size())
            return false;
        value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_text[m_at++];
            const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                            : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                            : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (digit < 0)
                return false;
            value = value * 16 + static_cast<char32_t>(digit);
        }
        return true;
    }
    // Appends to out without clearing it, so callers pass an empty string. Bytes from 0x80 up are
    // copied as they are and not checked as UTF-8; a test that cares compares the bytes.
    bool string(std::string& out)
    {
        if (!take('"'))
            return false;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == '"')
                return true;
            // JSON wants control characters escaped. Without the cast, a char that is signed would
            // make the bytes of an accented letter negative, and they would be refused here.
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_at >= m_text.size())
                return false;
            const char e = m_text[m_at++];
            switch (e) {
            case '"': case '\\': case '/': out += e; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                char32_t code = 0;
                if (!hex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00) {
                    char32_t low = 0;
                    if (!literal("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return false;
                    // Each half gives 10 bits, added above 0x10000. D83D and DE00 make 0x10000 +
                    // (0x3D << 10) + 0x200 = 0x1F600.
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, code);
                break;
            }
            default: return false;
            }
        }
        return false;
    }
    // Fills value from the cursor on and expects it fresh: string appends to its text, and the
    // literal null leaves its type as it was, which is Null by default. Each nested bracket costs
    // one level of recursion.
    bool parse(Json& value)
    {
        blanks();
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c == '{') {
            ++m_at;
            value.type = Json::Type::Object;
            // The empty object is settled here, so that the loop can insist on a member after each
            // comma and {"a":1,} is refused. Arrays follow the same pattern below: [1,] fails
            // because ] begins no value.
            if (take('}'))
                return true;
            do {
                std::string key;
                Json member;
                blanks();
                if (!string(key) || !take(':') || !parse(member))
                    return false;
                value.members.emplace_back(std::move(key), std::move(member));
            } while (take(','));
            return take('}');
        }
        if (c == '[') {
            ++m_at;
            value.type = Json::Type::Array;
            if (take(']'))
                return true;
            do {
                Json item;
                if (!parse(item))
                    return false;
                value.items.push_back(std::move(item));
            } while (take(','));
            return take(']');
        }
        if (c == '"') {
            value.type = Json::Type::String;
            return string(value.text);
        }
        if (literal("true") || literal("false")) {
            value.type = Json::Type::Boolean;
            return true;
        }
        if (literal("null"))
            return true;
        // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
        static const std::regex number(R"(^-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
        std::match_results<std::string_view::const_iterator> match;
        // With ^ the match has to begin at the cursor. A search is used because regex_match would
        // ask the number to run to the end of the text.
        if (!std::regex_search(m_text.begin() + static_cast<std::ptrdiff_t>(m_at), m_text.end(), match, number))
            return false;
        value.type = Json::Type::Number;
        // The digits stay text, so a number with more digits than a double can hold is still
        // compared exactly.
        value.text = match.str();
        m_at += value.text.size();
        return true;
    }

    std::string_view m_text;
    // Stays between 0 and the length of the text; literal relies on it, as substr throws beyond
    // the end.
    std::size_t m_at = 0;
};

// getline drops an empty part after the last separator. For a line feed that is wanted, since it
// ends the last line; for tabs and commas the part is put back, so "0\t789\t" gives three cells,
// the last one empty, and not two. An empty text gives no part at all.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator && separator != '\n')
        parts.emplace_back();
    return parts;
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? separator : "") + parts[i];
    return text;
}

// A row of a data format: each column's value as its text (a list's numbers joined by ",").
using Row = std::map<std::string, std::string>;

// The JSON Lines of an output: every line one object, parsed; counts must be JSON numbers and
// every other value a string or an array of strings.
std::vector<Row> jsonRows(const std::string& out, std::vector<std::string>* keys = nullptr)
{
    static const std::regex countName("k|step|digits|steps_to_cycle|order|largest_digits|count_[0-9]");
    std::vector<Row> rows;
    EXPECT_TRUE(out.empty() || out.back() == '\n');
    for (const std::string& line : split(out, '\n')) {
        const auto value = JsonParser(line).document();
        EXPECT_TRUE(value && value->type == Json::Type::Object) << line.substr(0, 200);
        // A bad line is reported above and left out, so the lines after it are still checked; the
        // number of rows then gives it away as well. ASSERT could not be used here, as it needs a
        // function returning void.
        if (!value)
            continue;
        Row row;
        // Cleared for each object, so the caller gets the keys of the last row, and an untouched
        // list when there are no rows.
        if (keys)
            keys->clear();
        for (const auto& [name, field] : value->members) {
            if (keys)
                keys->push_back(name);
            // The kind of a field follows from its name and not from what the line holds, so a
            // count written in quotes fails, and so does an iterate written as a bare number.
            if (std::regex_match(name, countName)) {
                EXPECT_EQ(field.type, Json::Type::Number) << name;
                row[name] = field.text;
            } else if (field.type == Json::Type::Array) {
                std::vector<std::string> items;
                for (const Json& item : field.items) {
                    EXPECT_EQ(item.type, Json::Type::String) << name;
                    items.push_back(item.text);
                }
                // An empty array becomes an empty text, just as an empty TSV cell does, so both
                // formats give equal rows.
                row[name] = joined(items, ",");
            } else {
                EXPECT_EQ(field.type, Json::Type::String) << name;
                row[name] = field.text;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// The rows of a TSV output: the header names the columns, and every row has as many.
std::vector<Row> tsvRows(const std::string& out, std::vector<std::string>* header = nullptr)
{
    const std::vector<std::string> lines = split(out, '\n');
    // Even a result without rows has its header line, so an empty output is a failure here, unlike
    // in jsonRows.
    EXPECT_FALSE(lines.empty());
    if (lines.empty())
        return {};
    const std::vector<std::string> names = split(lines[0], '\t');
    if (header)
        *header = names;
    std::vector<Row> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = split(lines[i], '\t');
        EXPECT_EQ(cells.size(), names.size()) << lines[i].substr(0, 200);
        Row row;
        // The shorter of the two lengths bounds the loop: a row with missing or extra cells has
        // been reported above and must not be read past its end. Cells keep their escapes, so a
        // tab inside a value is still a backslash and a t here.
        for (std::size_t c = 0; c < std::min(cells.size(), names.size()); ++c)
            row[names[c]] = cells[c];
        rows.push_back(row);
    }
    return rows;
}

std::string between(const std::string& text, const std::string& before, const std::string& after)
{
    const std::size_t start = text.find(before);
    // The returned text says what was missing, so the caller's comparison fails with that in its
    // message instead of with an empty value.
    if (start == std::string::npos)
        return "<" + before + " not found>";
    const std::size_t from = start + before.size();
    // When after is not found, npos - from still reaches beyond the rest, so the result runs to
    // the end of the text. In "ORDRE 8:", what lies between "ORDRE " and ":" is 8.
    return text.substr(from, text.find(after, from) - from);
}

std::string commaSpaced(const std::string& commaList)
{
    return joined(split(commaList, ','), ", ");
}

// A command and how its rows say what its text says.
struct Agreement {
    const char* name;
    std::vector<std::string> arguments;
    std::size_t rows;
    // Gets the text output and the JSON rows. The TSV rows are not passed, as they have been
    // compared with the JSON ones by then.
    std::function<void(const std::string& text, const std::vector<Row>& rows)> agree;
};

void PrintTo(const Agreement& row, std::ostream* os) { *os << row.name; }

class DataFormats : public testing::TestWithParam<Agreement> {};

// Every command in json and tsv gives the values of its text: the same rows in both formats,
// JSON parsed and checked field by field, TSV by its columns.
TEST_P(DataFormats, GiveTheValuesOfTheText)
{
    const Agreement& c = GetParam();
    const Outcome text = runCli(c.arguments);
    ASSERT_EQ(text.status, 0) << text.err;
    // A copy, as the row belongs to the table. The format goes last so that back() can change json
    // to tsv for the third run.
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--format", "json"});
    const Outcome json = runCli(arguments);
    arguments.back() = "tsv";
    const Outcome tsv = runCli(arguments);
    ASSERT_EQ(json.status, 0) << json.err;
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    EXPECT_EQ(json.err + tsv.err, "");
    std::vector<std::string> keys;
    std::vector<std::string> header;
    const std::vector<Row> jsonData = jsonRows(json.out, &keys);
    const std::vector<Row> tsvData = tsvRows(tsv.out, &header);
    EXPECT_EQ(jsonData.size(), c.rows);
    // Maps compare by name, so this does not see the order of the columns; the keys and the header
    // are compared for that below.
    EXPECT_EQ(tsvData, jsonData);
    // Without rows JSON has no keys to show, while TSV still has its header.
    if (c.rows > 0) {
        EXPECT_EQ(keys, header);
    }
    c.agree(text.out, jsonData);
}

// From 9 down to 0, the order in which the text lists its counts; the silhouette takes the first
// nine and so leaves out the zeros.
const std::vector<std::string> kDigitColumns{"count_9", "count_8", "count_7", "count_6", "count_5",
                                             "count_4", "count_3", "count_2", "count_1", "count_0"};

// at throws when a column is missing, which gtest reports as a failure of the test. how_many must
// not exceed 10, the number of columns named above.
std::string counts(const Row& row, std::size_t how_many)
{
    std::vector<std::string> values;
    for (std::size_t i = 0; i < how_many; ++i)
        values.push_back(row.at(kDigitColumns[i]));
    return joined(values, ", ");
}

void agreeCycle(const std::string& text, const std::vector<Row>& rows)
{
    const Row& row = rows.at(0);
    // The members are the second line of the text, between its first two line feeds.
    EXPECT_EQ("(" + commaSpaced(row.at("members")) + ")", between(text, "\n", "\n"));
    EXPECT_EQ(row.at("order"), between(text, "CYCLE d'ORDRE ", ":"));
    EXPECT_EQ(row.at("smallest") + ", " + row.at("largest") + " nombre de chiffres maximum: " + row.at("largest_digits"),
              between(text, "Points extrêmes du cycle: ", "\n"));
    EXPECT_EQ(std::to_string(split(row.at("members"), ',').size()), row.at("order"));
}

void agreeLines(const std::string& text, const std::vector<Row>& rows, const std::string& column)
{
    const std::vector<std::string> lines = split(text, '\n');
    // ASSERT leaves this helper and not the lambda that called it, so the caller's own checks on
    // the rows still run.
    ASSERT_EQ(lines.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].at(column), lines[i]) << i;
}

// The lambdas take apart the text of their command and compare the pieces with the columns.
// between removes the text it looked for, so those for itineraries put the opening bracket back.
// TkOfZeroPowerIsEmpty shows that the k column holds the rounded power, 0 for 0.4.
INSTANTIATE_TEST_SUITE_P(
    Cli, DataFormats,
    testing::Values(
        Agreement{"Tk", {"tk", "3", "27"}, 1,
                  [](const std::string& text, const std::vector<Row>& rows) {
                      EXPECT_EQ(rows[0], (Row{{"k", "3"}, {"p", "27"}, {"image", "351"}}));
                      EXPECT_EQ(text, "351\n");
                  }},
        Agreement{"TkOfZeroPowerIsEmpty", {"tk", "0.4", "789"}, 1,
                  [](const std::string& text, const std::vector<Row>& rows) {
                      EXPECT_EQ(rows[0], (Row{{"k", "0"}, {"p", "789"}, {"image", ""}}));
                      EXPECT_EQ(text, "\n");
                  }},
        Agreement{"ItineraryToAFixedPoint", {"itinerary", "3", "17"}, 1,
                  [](const std::string& text, const std::vector<Row>& rows) {
                      EXPECT_EQ("(" + commaSpaced(rows[0].at("iterates")) + ")", between(text, "\n\n(", "\n").insert(0, "("));
                      EXPECT_EQ(rows[0].at("largest"), between(text, "ATTEINTE = ", "\n"));
                  }},
        Agreement{"ItineraryOfFifty", {"itinerary", "2", "2", "50"}, 1,
                  [](const std::string& text, const std::vector<Row>& rows) {
                      EXPECT_EQ(split(rows[0].at("iterates"), ',').size(), 50u);
                      EXPECT_EQ("(" + commaSpaced(rows[0].at("iterates")) + "...)", "(" + between(text, "\n\n(", "\n"));
                  }},
        Agreement{"ItineraryOfAFixedStart", {"itinerary", "3", "153"}, 1,
                  [](const std::string& text, const std::vector<Row>& rows) {
                      EXPECT_EQ(rows[0].at("iterates"), "153");
                      EXPECT_NE(text.find("153 est un point fixe"), std::string::npos);
                  }},
        Agreement{"Listing", {"listing", "3", "789"}, 1000,
                  [](const std::string& text, const std::vector<Row>& rows) {
                      agreeLines(text, rows, "iterate");
                      for (std::size_t i = 0; i < rows.size(); ++i) {
                          EXPECT_EQ(rows[i].at("step"), std::to_string(i + 1));
                          EXPECT_EQ(rows[i].at("digits"), std::to_string(rows[i].at("iterate").size()));
                      }
                  }},
        Agreement{"CycleOfOrderEight", {"cycle", "2", "4"}, 1, agreeCycle},
        Agreement{"CycleOf789", {"cycle", "3", "789"}, 1, agreeCycle},
        Agreement{"CycleOfALongCycle", {"cycle", "30", "7"}, 1, agreeCycle},
        Agreement{"FixedPointsOfThree", {"fixed", "3"}, 1,
                  [](const std::string& text, const std::vector<Row>& rows) {
                      EXPECT_EQ(rows[0].at("k"), "3");
                      EXPECT_EQ(rows[0].at("fixed_points") + "\n", joined(split(text, '\n'), ",") + "\n");
                  }},
        Agreement{"FixedPointsOfOne", {"fixed", "1"}, 1,
                  [](const std::string&, const std::vector<Row>& rows) { EXPECT_EQ(rows[0].at("fixed_points"), "1,2,3,4,5,6,7,8,9"); }},
        Agreement{"NoFixedPoint", {"fixed", "12"}, 1,
                  [](const std::string& text, const std::vector<Row>& rows) {
                      EXPECT_EQ(text, "Pas de point fixe\n");
                      EXPECT_EQ(rows[0].at("fixed_points"), "");
                  }},
        Agreement{"Digits", {"digits", "97080900"}, 1,
                  [](const std::string& text, const std::vector<Row>& rows) {
                      EXPECT_EQ(rows[0].at("digits"), between(text, "p choisi = ", "\n"));
                      EXPECT_EQ(counts(rows[0], 10), between(text, "dans p = (", ")"));
                  }},
        Agreement{"Silhouette", {"silhouette", "7080900"}, 1,
                  [](const std::string& text, const std::vector<Row>& rows) {
                      EXPECT_EQ(counts(rows[0], 9), between(text, "Sil(p) = (", ")"));
                  }},
        Agreement{"Narcissistic", {"narcissistic", "1-4"}, 17,
                  [](const std::string& text, const std::vector<Row>& rows) {
                      agreeLines(text, rows, "number");
                      for (const Row& row : rows)
                          EXPECT_EQ(row.at("order"), std::to_string(row.at("number").size()));
                  }},
        Agreement{"NarcissisticWithoutNumbers", {"narcissistic", "2"}, 0,
                  [](const std::string& text, const std::vector<Row>&) { EXPECT_EQ(text, ""); }},
        Agreement{"Census", {"census", "4"}, 6,
                  [](const std::string& text, const std::vector<Row>& rows) {
                      const std::vector<std::string> lines = split(text, '\n');
                      ASSERT_EQ(lines.size(), rows.size());
                      for (std::size_t i = 0; i < rows.size(); ++i) {
                          EXPECT_EQ(commaSpaced(rows[i].at("members")), lines[i]);
                          // A census row begins its cycle at the smallest member, unlike the cycle
                          // command, which gives 244 before 136.
                          EXPECT_EQ(rows[i].at("smallest"), split(rows[i].at("members"), ',').front());
                          EXPECT_EQ(rows[i].at("k"), "4");
                      }
                  }}),
    [](const testing::TestParamInfo<Agreement>& info) { return std::string(info.param.name); });

// The TSV of an empty result is its header alone; a census range is one table, by k then by
// smallest member; --members none leaves the members out of both formats.
TEST(CliDataFormats, HeadersRangesAndMembersNone)
{
    EXPECT_EQ(runCli({"narcissistic", "2", "--format", "tsv"}).out, "order\tnumber\n");
    EXPECT_EQ(runCli({"narcissistic", "2", "--format", "json"}).out, "");

    const Outcome range = runCli({"census", "2-4", "--format", "tsv"});
    EXPECT_EQ(range.status, 0);
    const std::vector<Row> rows = tsvRows(range.out);
    // The three tables in one: 2 cycles for the power 2, 9 for 3 and 6 for 4.
    ASSERT_EQ(rows.size(), 2u + 9u + 6u);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& a = rows[i - 1];
        const Row& b = rows[i];
        // Strict, so a repeated row fails too. The values are compared as numbers because as text
        // 136 would come before 55.
        const bool ordered = std::stoi(a.at("k")) < std::stoi(b.at("k"))
                          || (a.at("k") == b.at("k") && std::stoull(a.at("smallest")) < std::stoull(b.at("smallest")));
        EXPECT_TRUE(ordered) << i;
    }
    for (const char* k : {"2", "3", "4"}) {
        std::vector<Row> one = tsvRows(runCli({"census", k, "--format", "tsv"}).out);
        EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const Row& r) { return r.at("k") == k; }),
                  static_cast<std::ptrdiff_t>(one.size()));
    }
    EXPECT_EQ(runCli({"census", "3-3"}).out, runCli({"census", "3"}).out);

    const Outcome summary = runCli({"cycle", "30", "7", "--format", "json", "--members", "none"});
    std::vector<std::string> keys;
    const std::vector<Row> one = jsonRows(summary.out, &keys);
    EXPECT_EQ(keys, (std::vector<std::string>{"k", "p", "steps_to_cycle", "order", "smallest", "largest", "largest_digits"}));
    // The full row without its members must equal the short one: the option removes a column and
    // changes no other value.
    Row all = jsonRows(runCli({"cycle", "30", "7", "--format", "json"}).out).at(0);
    all.erase("members");
    EXPECT_EQ(one.at(0), all);
    std::vector<std::string> header;
    tsvRows(runCli({"cycle", "30", "7", "--format", "tsv", "--members=none"}).out, &header);
    EXPECT_EQ(header, keys);
}

// Texts that JSON and TSV must escape: digits counts take any text as P.
TEST(CliDataFormats, EscapeWhatTheTextHolds)
{
    // One of each kind: a tab, a quote, a backslash, a line feed, a control character, a valid
    // two-byte letter and a byte that is not UTF-8.
    const std::string p = "a\tb\"c\\d\n\x01\xC3\xA9\xFF";
    const Outcome json = runCli({"digits", p, "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // The line feed inside P must have been escaped, or one object would spread over two lines.
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 1);
    const std::vector<Row> rows = jsonRows(json.out);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("p"), "a\tb\"c\\d\n\x01\xC3\xA9\xEF\xBF\xBD"); // the stray byte as U+FFFD
    const Outcome tsv = runCli({"digits", p, "--format", "tsv"});
    EXPECT_EQ(split(tsv.out, '\n').size(), 2u);
    // TSV escapes what would break its rows, the tab and the line feed, and the backslash that
    // marks an escape. The quote, the control character and the stray byte pass unchanged, where
    // JSON has to alter them.
    EXPECT_EQ(tsvRows(tsv.out).at(0).at("p"), "a\\tb\"c\\\\d\\n\x01\xC3\xA9\xFF");
}

// The plain model of the steps to a cycle: Brent's algorithm over T_k, which finds the least
// i with T_k^i(p) on the cycle (mu) and the cycle's length (lambda) with two iterates only.
struct Rho {
    // 0 when the start is on the cycle itself. For 789 with k = 3 it is 4: 1584, 702, 351, then
    // 153.
    std::int64_t mu = 0;
    std::int64_t lambda = 0;
};

Rho brent(int k, std::string p)
{
    const velorin::DigitPowerMap map(k);
    // 0153 and 153 are the same start. Left in place, the zeros would make the start differ from
    // the iterates, and a start on the cycle would seem one step away from it. Zeros alone come
    // down to a single one.
    const std::size_t first = p.find_first_not_of('0');
    p = first == std::string::npos ? "0" : p.substr(first);
    std::int64_t power = 1;
    Rho rho{0, 1};
    std::string tortoise = p;
    std::string hare = map(p);
    while (tortoise != hare) {
        // After power steps without a meeting, the tortoise jumps to the hare and the next stretch
        // is twice as long. Sooner or later the tortoise is on the cycle and the stretch is at
        // least as long as the cycle; the hare then comes round to it, and lambda has counted
        // exactly one turn. It starts at 1 because the hare starts one step ahead.
        if (power == rho.lambda) {
            tortoise = hare;
            power *= 2;
            rho.lambda = 0;
        }
        hare = map(hare);
        ++rho.lambda;
    }
    tortoise = hare = p;
    // The hare gets a lead of one whole turn. Moving together from there, the two first meet where
    // the cycle begins. For 351 with k = 3, lambda is 1 and the hare starts at 153; one step
    // brings the tortoise there too, so mu is 1.
    for (std::int64_t i = 0; i < rho.lambda; ++i)
        hare = map(hare);
    while (tortoise != hare) {
        tortoise = map(tortoise);
        hare = map(hare);
        ++rho.mu;
    }
    return rho;
}

TEST(CliStepsToCycle, AgreeWithAPlainModel)
{
    struct Case {
        int k;
        const char* p;
        std::int64_t steps; // -1: whatever the model says
    };
    // The rows with a number test the model itself against a known value, so that the program is
    // not judged by a model that is wrong. Under k = 2, the start 2 needs one step to reach 4,
    // which is on the cycle of 8. The rows with -1 compare the program with the model alone.
    const Case cases[] = {
        {3, "153", 0},  {3, "0153", 0}, {3, "370", 0}, {2, "4", 0},    {2, "145", 0},  {3, "55", 0},
        {3, "0", 0},    {3, "351", 1},  {2, "2", 1},   {3, "244", 0},  {3, "136", 0},  {3, "789", -1},
        {2, "3", -1},   {4, "2", -1},   {5, "9", -1},  {30, "7", -1},  {220, "2", -1},
    };
    for (const Case& c : cases) {
        const Rho rho = brent(c.k, c.p);
        if (c.steps >= 0) {
            EXPECT_EQ(rho.mu, c.steps) << c.k << " " << c.p;
        }
        const Outcome result = runCli({"cycle", std::to_string(c.k), c.p, "--format", "json", "--members", "none"});
        ASSERT_EQ(result.status, 0) << result.err;
        const std::vector<Row> rows = jsonRows(result.out);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].at("steps_to_cycle"), std::to_string(rho.mu)) << c.k << " " << c.p;
        EXPECT_EQ(rows[0].at("order"), std::to_string(rho.lambda)) << c.k << " " << c.p;
    }
}

fs::path scratchFolder(const std::string& name)
{
    // The process number and the name keep tests that run at the same time apart. A folder left
    // under the same name by an earlier process is removed first, so the test starts with an empty
    // one.
    const fs::path folder = fs::temp_directory_path() / ("velorin-cli-test-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

void writeFile(const fs::path& path, const std::string& bytes)
{
    // The stream is a temporary: it is closed at the end of this statement, so the bytes are in
    // the file before a command is run on it. What the file held before is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty text, which is why the manual page is first
    // checked not to be empty.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Standard input: one result a line in order, blank lines skipped, CR LF taken, a bad line
// named on standard error while the others go on, status 2.
TEST(CliStandardInput, OneResultEachLine)
{
    const fs::path folder = scratchFolder("stdin");
    const fs::path input = folder / "p.txt";

    std::string seq;
    for (int p = 2; p <= 100; ++p)
        seq += std::to_string(p) + "\n";
    writeFile(input, seq);
    const Outcome table = runCli({"cycle", "3", "-", "--format", "tsv"}, Stdout::Pipe, input);
    EXPECT_EQ(table.status, 0) << table.err;
    const std::vector<Row> rows = tsvRows(table.out);
    ASSERT_EQ(rows.size(), 99u);
    EXPECT_EQ(rows.front().at("p"), "2");
    EXPECT_EQ(rows.back().at("p"), "100");

    writeFile(input, "789\n\n   \n12a\r\n136\r\n" + std::string(200000, '7') + "\n1x\n4");
    const Outcome mixed = runCli({"cycle", "3", "-"}, Stdout::Pipe, input);
    EXPECT_EQ(mixed.status, 2);
    EXPECT_EQ(mixed.out, runCli({"cycle", "3", "789"}).out + runCli({"cycle", "3", "136"}).out
                             + runCli({"cycle", "3", "4"}).out);
    const std::vector<std::string> messages = split(mixed.err, '\n');
    ASSERT_EQ(messages.size(), 3u) << mixed.err;
    EXPECT_EQ(messages[0].rfind("velorin-cli cycle : ligne 4 : ", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("« a »"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[1].rfind("velorin-cli cycle : ligne 6 : ", 0), 0u) << messages[1];
    EXPECT_EQ(messages[2].rfind("velorin-cli cycle : ligne 7 : ", 0), 0u) << messages[2];

    // The text of each command, as for its own P; a bad K is one error of the command line.
    writeFile(input, "27\n9\n");
    EXPECT_EQ(runCli({"tk", "3", "-"}, Stdout::Pipe, input).out, "351\n729\n");
    EXPECT_EQ(runCli({"digits", "-", "--format", "tsv"}, Stdout::Pipe, input).out.substr(0, 2), "p\t");
    // The power is the same for all lines, so it is refused once and not again for each of the two
    // values in the file.
    const Outcome badPower = runCli({"listing", "x", "-"}, Stdout::Pipe, input);
    EXPECT_EQ(badPower.status, 2);
    EXPECT_EQ(badPower.out, "");
    EXPECT_EQ(std::count(badPower.err.begin(), badPower.err.end(), '\n'), 2) << badPower.err; // the message and its help line
    fs::remove_all(folder);
}

// A run whose standard output (and standard error) is a pseudo-terminal of the given width,
// or whose standard error only is (stdoutOnTerminal false: standard output then goes to a pipe
// read to the end). watch sees what the terminal has received so far, and the terminal.
struct TerminalRun {
    std::string terminal; // what was written to the terminal, CR LF left as the driver made it
    std::string out;
    // Stays -1 when the program did not exit by itself, for instance when a signal ended it.
    int status = -1;
};

TerminalRun runOnTerminal(const std::vector<std::string>& arguments, unsigned short columns, bool stdoutOnTerminal,
                          const std::function<void(const std::string&, int)>& watch = {})
{
    // Made in both modes. On a terminal the program keeps no end of it, so the loop below simply
    // finds it closed.
    int outPipe[2];
    EXPECT_EQ(::pipe(outPipe), 0);
    winsize size{};
    size.ws_row = 24;
    size.ws_col = columns;
    int master = -1;
    const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
        // forkpty has put all three standard streams on the terminal; this moves standard output
        // alone to the pipe.
        if (!stdoutOnTerminal)
            ::dup2(outPipe[1], STDOUT_FILENO);
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        // execv takes pointers to characters that are not const, so they point into copies, which
        // must live until the call.
        std::vector<std::string> copies = arguments;
        std::vector<char*> argv{const_cast<char*>(VELORIN_CLI)};
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(VELORIN_CLI, argv.data());
        ::_exit(127);
    }
    ::close(outPipe[1]);
    TerminalRun run;
    bool terminalOpen = true;
    bool outOpen = true;
    // Both ends are read in one loop: waiting for one to finish while the other fills up could
    // block the program, and the test with it.
    while (terminalOpen || outOpen) {
        // poll passes over a negative descriptor, which is how an end that has closed is left out.
        std::array<pollfd, 2> fds{pollfd{terminalOpen ? master : -1, POLLIN, 0}, pollfd{outOpen ? outPipe[0] : -1, POLLIN, 0}};
        // An interrupted wait is no reason to stop: revents is still 0 for both ends, so nothing
        // is read and the loop asks again.
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR)
            break;
        if (terminalOpen && fds[0].revents != 0) {
            appendAvailable(master, run.terminal, terminalOpen); // EIO once the program has gone
            // Called after each read with all the text so far, so it has to remember for itself
            // what it has already acted on.
            if (watch)
                watch(run.terminal, master);
        }
        if (outOpen && fds[1].revents != 0)
            appendAvailable(outPipe[0], run.out, outOpen);
    }
    ::close(master);
    ::close(outPipe[0]);
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}

std::size_t columnsOf(const std::string& line)
{
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. Leaving them out
    // counts characters, here taken as one column each: itinéraire has 11 bytes and 10 columns.
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string> words(const std::string& text)
{
    // Line breaks and indentation vanish here, so texts wrapped at different widths give equal
    // lists.
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        all.push_back(word);
    return all;
}

// The help fits the width of the terminal it is shown on, and 80 columns elsewhere: no line
// over, and the same words in the same order at every width, so that none was cut.
TEST(CliHelp, FitsTheTerminal)
{
    for (const std::vector<std::string>& command : {std::vector<std::string>{"--help"}, {"help", "census"}, {"cycle", "-h"}}) {
        const Outcome piped = runCli(command);
        ASSERT_EQ(piped.status, 0);
        for (const std::string& line : split(piped.out, '\n'))
            EXPECT_LE(columnsOf(line), 80u) << line;
        for (const unsigned short width : {40, 80, 200}) {
            TerminalRun run = runOnTerminal(command, width, true);
            EXPECT_EQ(run.status, 0);
            // The terminal driver turns each line feed into CR LF; without the carriage returns
            // the text can be compared with the piped one.
            run.terminal.erase(std::remove(run.terminal.begin(), run.terminal.end(), '\r'), run.terminal.end());
            for (const std::string& line : split(run.terminal, '\n'))
                EXPECT_LE(columnsOf(line), width) << width << ": " << line;
            EXPECT_EQ(words(run.terminal), words(piped.out)) << width;
            if (width == 80) {
                EXPECT_EQ(run.terminal, piped.out);
            }
        }
    }
}

// What a terminal of `width` columns shows after receiving bytes: carriage return, line feed,
// erase to the end of the line (ESC [ K) and characters, with the automatic wrap at the margin.
class Screen {
public:
    explicit Screen(std::size_t width) : m_width(width), m_rows(1, std::string(width, ' ')) {}

    void feed(std::string_view bytes)
    {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c == '\r') {
                m_column = 0;
                m_pendingWrap = false;
            } else if (c == '\n') {
                // Moves down and keeps the column, as a terminal does; the carriage return that
                // the driver puts before it brings the column back to 0.
                newLine();
            } else if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
                // Reads over the parameters to the letter that ends the sequence. K is the one
                // letter with an effect; the others are passed over. Setting i to end lets the
                // loop go on after the letter, and ends it when the sequence is cut off.
                std::size_t end = i + 2;
                while (end < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[end])))
                    ++end;
                if (end < bytes.size() && bytes[end] == 'K')
                    std::fill(m_rows[m_row].begin() + static_cast<std::ptrdiff_t>(m_column), m_rows[m_row].end(), ' ');
                i = end;
            } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
                // The margin behaves as on a real terminal: filling the last column does not wrap,
                // the next character does. A line exactly as wide as the screen is thus not
                // counted as wrapped.
                if (m_pendingWrap) {
                    wrapped = true;
                    newLine();
                    m_column = 0;
                    m_pendingWrap = false;
                }
                // A mark stands for any visible character, since the tests ask whether a cell is
                // empty and not what it holds. It also keeps one byte a cell when the character
                // has several.
                m_rows[m_row][m_column] = c == ' ' ? ' ' : '#';
                drawn = true;
                // The column is held at the last cell, so the write above stays inside the row.
                if (++m_column == m_width) {
                    m_column = m_width - 1;
                    m_pendingWrap = true;
                }
            }
        }
    }

    bool blank() const
    {
        // Covers each row used since the start, as none scrolls away: a bar left behind on an
        // earlier line would be seen.
        return std::all_of(m_rows.begin(), m_rows.end(), [](const std::string& row) { return row.find_first_not_of(' ') == std::string::npos; });
    }

    bool drawn = false;   // a character was shown
    bool wrapped = false; // a line went past the margin

private:
    void newLine()
    {
        if (++m_row == m_rows.size())
            m_rows.emplace_back(m_width, ' ');
    }

    std::size_t m_width;
    std::vector<std::string> m_rows;
    std::size_t m_row = 0;
    std::size_t m_column = 0;
    bool m_pendingWrap = false;
};

// A census that lasts a few seconds on two threads: under ThreadSanitizer, which slows every
// search many times over, a smaller one lasts as long.
#if defined(__SANITIZE_THREAD__)
const std::string kSecondsCensus = "28";
#else
const std::string kSecondsCensus = "34";
#endif

// A census of a few seconds shows its bar, with a percentage and the times, within the width,
// and leaves nothing on the screen; the result on standard output is the one without a bar.
TEST(CliProgress, BarFitsTheTerminalAndLeavesNothing)
{
    const std::vector<std::string> census{"census", kSecondsCensus, "-t", "2"};
    const std::string result = runCli({"census", kSecondsCensus}).out;
    for (const unsigned short width : {60, 120}) {
        // Standard output goes to the pipe and standard error to the terminal, so the bar and the
        // result can be checked apart.
        const TerminalRun run = runOnTerminal(census, width, false);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, result);
        Screen screen(width);
        screen.feed(run.terminal);
        // Needed beside the check for a blank screen: a program that showed no bar would leave the
        // screen empty as well.
        EXPECT_TRUE(screen.drawn) << width;
        EXPECT_FALSE(screen.wrapped) << width;
        EXPECT_TRUE(screen.blank()) << width;
        EXPECT_NE(run.terminal.find(" %"), std::string::npos);
        EXPECT_NE(run.terminal.find("reste "), std::string::npos);
    }
    // Narrowed while it runs (SIGWINCH), the bar is drawn again at the new width.
    bool narrowed = false;
    // How much the terminal had received at the change; what came before was drawn for 120 columns
    // and is cut off below.
    std::size_t narrowedAt = 0;
    const TerminalRun run = runOnTerminal(census, 120, false, [&](const std::string& seen, int master) {
        // Waits for a percentage, so that the bar is there when the size changes, and then acts
        // once. Setting the size on the master side makes the system send SIGWINCH to the program.
        if (!narrowed && seen.find(" %") != std::string::npos) {
            winsize size{};
            size.ws_row = 24;
            size.ws_col = 60;
            ::ioctl(master, TIOCSWINSZ, &size);
            narrowed = true;
            narrowedAt = seen.size();
        }
    });
    ASSERT_TRUE(narrowed);
    // A draw follows ESC [ K, so cutting at ESC leaves pieces that start with [K. The last one
    // with something after it is kept, since a draw already on its way at the change may still be
    // 120 wide.
    const std::vector<std::string> draws = split(run.terminal.substr(narrowedAt), '\x1b');
    std::string last;
    for (const std::string& draw : draws) {
        if (draw.size() > 2)
            last = draw.substr(2, draw.find('\r') - 2); // after "[K", before the next erase
    }
    // 59 and not 60: the last column stays free, so the cursor does not reach the margin.
    EXPECT_LE(columnsOf(last), 59u) << last;
    // Not a terminal: nothing unless asked, then plain lines; -q silences even a terminal.
    EXPECT_EQ(runCli(census).err, "");
    const Outcome forced = runCli({"census", kSecondsCensus, "-t", "2", "--progress"});
    EXPECT_NE(forced.err.find("Recensement des cycles de T_" + kSecondsCensus + " : "), std::string::npos) << forced.err;
    EXPECT_EQ(forced.err.find('\r'), std::string::npos);
    EXPECT_EQ(runOnTerminal({"census", kSecondsCensus, "-t", "2", "-q"}, 80, false).terminal, "");
}

// -o FILE: the file holds the whole result, or stays as it was, and no temporary file is left.
TEST(CliOutputFile, WholeOrNothing)
{
    const fs::path folder = scratchFolder("output");
    const fs::path file = folder / "result.txt";
    // Lists what the folder holds after a run; a temporary file left behind would show up beside
    // result.txt.
    const auto onlyFile = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename());
        return names;
    };
    const std::string listing = runCli({"listing", "3", "789"}).out;

    Outcome written = runCli({"listing", "3", "789", "-o", file});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(readFile(file), listing);
    writeFile(file, "before\n");
    ::chmod(file.c_str(), 0640);
    written = runCli({"census", "3", "--output", file, "--format", "json"});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(readFile(file), runCli({"census", "3", "--format", "json"}).out);
    // 0640, as set before the run: replacing the content must not bring back a default mode.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    struct Failing {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string says;
    };
    const Failing failing[] = {
        {"usage error", {"listing", "x", "789", "-o", file}, 2, "La puissance k « x »"},
        {"no result", {"cycle", "380", "3", "--steps", "100", "-o", file}, 1, "100 étapes insuffisantes"},
        {"folder missing", {"listing", "3", "789", "-o", folder / "none" / "r.txt"}, 1, "fichier ou dossier introuvable"},
        {"a folder", {"listing", "3", "789", "-o", folder}, 1, "n'est pas un fichier ordinaire"},
    };
    // A text that none of these commands writes, so that a change to the file can be seen after
    // each failure.
    writeFile(file, "before\n");
    for (const Failing& f : failing) {
        const Outcome result = runCli(f.arguments);
        EXPECT_EQ(result.status, f.status) << f.name;
        EXPECT_NE(result.err.find(f.says), std::string::npos) << f.name << ": " << result.err;
        EXPECT_EQ(readFile(file), "before\n") << f.name;
        EXPECT_EQ(onlyFile(), std::vector<std::string>{"result.txt"}) << f.name;
    }

    // A write that fails halfway, as a full disk makes it fail: injected by a limit on the size
    // of the files that the program writes, which it inherits.
    {
        // The listing is 4001 bytes, well over the limit of 100, so the write breaks off partway.
        // The braces end the limit before the runs that follow, which have to succeed in writing
        // or fail for another reason.
        const FileSizeLimit limit(100);
        const Outcome cut = runCli({"listing", "3", "789", "-o", file});
        EXPECT_EQ(cut.status, 1);
        EXPECT_NE(cut.err.find("le fichier dépasse la taille permise"), std::string::npos) << cut.err;
        EXPECT_NE(cut.err.find("il est resté tel qu'il était"), std::string::npos) << cut.err;
    }
    EXPECT_EQ(readFile(file), "before\n");
    EXPECT_EQ(onlyFile(), std::vector<std::string>{"result.txt"});

    // A dangling symbolic link is not followed; a link to a file replaces the file, not the link.
    fs::create_symlink(folder / "nowhere.txt", folder / "dangling.txt");
    const Outcome dangling = runCli({"tk", "3", "27", "-o", folder / "dangling.txt"});
    EXPECT_EQ(dangling.status, 1);
    EXPECT_NE(dangling.err.find("lien symbolique"), std::string::npos) << dangling.err;
    EXPECT_FALSE(fs::exists(folder / "nowhere.txt"));
    fs::create_symlink(file, folder / "link.txt");
    EXPECT_EQ(runCli({"tk", "3", "27", "-o", folder / "link.txt"}).status, 0);
    // The link is still a link, and the new content is in the file it names. A rename onto the
    // link's own path would have replaced the link.
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(readFile(file), "351\n");
    fs::remove_all(folder);
}

// On a disk that fills up during the write (a small tmpfs, where the test may mount one).
TEST(CliOutputFile, FullDiskLeavesTheFile)
{
    const fs::path folder = scratchFolder("disk");
    const SmallDisk disk(folder, 64);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root and the right to mount)";
    const fs::path file = folder / "result.txt";
    writeFile(file, "before\n");
    // A thousand iterates, the first of 287 digits, to outgrow the disk.
    const Outcome full = runCli({"listing", "300", "9", "-o", file});
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("plus de place sur le disque"), std::string::npos) << full.err;
    EXPECT_EQ(readFile(file), "before\n");
    // The single entry is the file itself; a temporary file cut short by the full disk would be a
    // second.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

// The conventions of shell tools: help and version anywhere, the French names, -t where threads
// are, --time.
TEST(CliConventions, HelpVersionAliasesThreadsAndTime)
{
    const std::string censusHelp = runCli({"census", "--help"}).out;
    // The help is the same text whichever way it is asked for, even after an argument and an
    // option that the command would otherwise run with.
    for (const std::vector<std::string>& line : std::vector<std::vector<std::string>>{
             {"census", "-h"}, {"help", "census"}, {"help", "recensement"}, {"census", "3", "-t", "4", "-h"}}) {
        const Outcome help = runCli(line);
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.out, censusHelp) << line[0] << " " << line[1];
    }
    EXPECT_EQ(runCli({"-h"}).out, runCli({"--help"}).out);
    EXPECT_EQ(runCli({"help"}).out, runCli({"--help"}).out);
    const std::string version = runCli({"--version"}).out;
    EXPECT_EQ(runCli({"census", "3", "--version"}).out, version);
    EXPECT_EQ(runCli({"tk", "--format", "json", "--version"}).out, version);
    EXPECT_EQ(std::count(version.begin(), version.end(), '\n'), 2);
    EXPECT_EQ(runCli({"help", "bogus"}).status, 2);

    const std::string programHelp = runCli({"--help"}).out;
    const std::pair<const char*, std::vector<std::string>> aliases[] = {
        {"itinerary", {"itineraire", "itinéraire"}}, {"listing", {"liste"}},           {"fixed", {"points-fixes"}},
        {"digits", {"chiffres"}},                    {"narcissistic", {"narcissiques"}}, {"census", {"recensement"}},
    };
    for (const auto& [name, french] : aliases) {
        for (const std::string& alias : french) {
            EXPECT_NE(programHelp.find(alias), std::string::npos) << alias;
            std::vector<std::string> line{alias, "3", name == std::string("digits") ? "789" : "17"};
            // These three take one argument, so the second is dropped. The names are compared
            // through std::string because == between two const char* compares addresses.
            if (name == std::string("fixed") || name == std::string("census") || name == std::string("narcissistic"))
                line.pop_back();
            std::vector<std::string> english = line;
            english[0] = name;
            EXPECT_EQ(runCli(line).out, runCli(english).out) << alias;
        }
    }

    // -t on every threaded command, fixed included, with the same result on one thread; a request
    // above the threads that the program may use is capped and said by --time.
    for (const char* k : {"9", "14", "40"})
        EXPECT_EQ(runCli({"points-fixes", k, "-t", "1"}).out, runCli({"fixed", k}).out) << k;
    EXPECT_EQ(runCli({"census", "5", "-t1"}).out, runCli({"census", "5"}).out);
    EXPECT_EQ(runCli({"cycle", "3", "789", "-t", "2"}).status, 2);
    // 100000 asks for more threads than the program will use: the result must not change, and
    // --time tells what was asked.
    const Outcome capped = runCli({"narcissistic", "1-9", "-t", "100000", "--time"});
    EXPECT_EQ(capped.status, 0);
    EXPECT_EQ(capped.out, runCli({"narcissistic", "1-9"}).out);
    EXPECT_NE(capped.err.find("(100000 demandés"), std::string::npos) << capped.err;
    const Outcome timed = runCli({"tk", "3", "27", "--time"});
    EXPECT_EQ(timed.out, "351\n");
    // Three shapes, with a decimal comma: below one second, zeros and then one to three digits, as
    // 0,00123; below a hundred, one or two decimals, as 12,5; or whole seconds, as 120. A time of
    // zero fits none of them.
    EXPECT_TRUE(std::regex_match(timed.err, std::regex("Temps de calcul : (0,0*[1-9][0-9]{0,2}|[1-9][0-9]?,[0-9]{1,2}|[1-9][0-9]*) s\n")))
        << timed.err;
    EXPECT_EQ(runCli({"tk", "3", "27", "--format", "xml"}).status, 2);
    EXPECT_EQ(runCli({"cycle", "3", "789", "--members", "none"}).status, 2); // text has no columns
}

// The manual page passes groff without a warning and names every command, alias and option of
// the help.
TEST(CliManualPage, GroffCleanAndComplete)
{
    const std::string page = readFile(VELORIN_CLI_MANUAL);
    ASSERT_FALSE(page.empty());
    const fs::path folder = scratchFolder("man");
    const Outcome groff = [&] {
        // groff through the shell, its warnings on its standard output.
        const std::string command = "groff -man -ww -z '" VELORIN_CLI_MANUAL "' 2>&1";
        std::string all;
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        // A pipe that could not be opened skips the loop and gives status -1 below, which fails
        // the check for 0.
        for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            all.append(buffer, n);
        const int status = pipe ? ::pclose(pipe) : -1;
        return Outcome{all, "", WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }();
    EXPECT_EQ(groff.status, 0);
    EXPECT_EQ(groff.out, "");
    const std::string help = runCli({"--help"}).out;
    for (const std::string& word : words(help)) {
        if (word.rfind("--", 0) == 0 && word.size() > 2) {
            std::string escaped;
            // The help may put a comma or a bracket right after an option; the cut leaves the
            // option alone. The page's source writes such hyphens as \-, so --time is looked for
            // as \-\-time.
            for (const char c : word.substr(0, word.find_first_of(",)"))) {
                if (c == '-')
                    escaped += "\\-";
                else
                    escaped += c;
            }
            EXPECT_NE(page.find(escaped), std::string::npos) << word;
        }
    }
    for (const char* name : {"tk", "itinerary", "listing", "cycle", "fixed", "digits", "silhouette", "narcissistic", "census",
                             "steps_to_cycle", "largest_digits", "recensement", "points\\-fixes"})
        EXPECT_NE(page.find(name), std::string::npos) << name;
    fs::remove_all(folder);
}

std::string bash(const std::string& script)
{
    std::string all;
    // The script goes between single quotes, so it must not hold one itself; its double quotes and
    // $ then reach bash untouched. Errors are merged into the output, where they spoil the
    // comparison and so show up.
    FILE* pipe = ::popen(("bash -c '" + script + "' 2>&1").c_str(), "r");
    char buffer[4096];
    for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        all.append(buffer, n);
    if (pipe)
        ::pclose(pipe);
    return all;
}

// The completion registers itself and completes commands, options and formats.
TEST(CliCompletion, CompletesCommandsOptionsAndFormats)
{
    const std::string source = "source " VELORIN_CLI_COMPLETION "; ";
    EXPECT_EQ(bash(source + "complete -p velorin-cli"), "complete -F _velorin_cli velorin-cli\n");
    // Sets what bash sets when Tab is pressed, the words of the line and the index of the one
    // being completed, counted from 0 with the program's name. It then calls the function and
    // prints its answers joined by spaces.
    const auto complete = [&](const std::string& words, int current) {
        return bash(source + "COMP_WORDS=(" + words + "); COMP_CWORD=" + std::to_string(current)
                    + "; _velorin_cli; echo \"${COMPREPLY[*]}\"");
    };
    EXPECT_EQ(complete("velorin-cli rec", 1), "recensement\n");
    EXPECT_EQ(complete("velorin-cli cycle 3 789 --mem", 4), "--members\n");
    // The empty word at index 4 is a value not yet begun, so all three formats are offered.
    EXPECT_EQ(complete("velorin-cli census 3 --format \"\"", 4), "text json tsv\n");
    EXPECT_EQ(complete("velorin-cli tk 3 --thr", 3), "\n"); // tk takes no --threads
    EXPECT_EQ(complete("velorin-cli help cyc", 2), "cycle\n");
    EXPECT_EQ(bash(source + "compgen -W \"$(complete -p velorin-cli)\" -- comp"), "complete\n");
}

} // namespace
