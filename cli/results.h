#pragma once

// What a command writes its results to: today's text, or the rows of the data formats (JSON Lines
// and tab-separated values) under the columns that the command declares.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output.h"

namespace velorin::cli {

enum class Format { Text, Json, Tsv };

// What the values of a column are: a number of any length (a JSON string of digits), a count (a
// JSON number: k, a step, an order), a text (a JSON string, any characters) or a list of numbers
// (a JSON array of strings; in TSV one column, the numbers separated by ",").
enum class ColumnKind { Number, Count, Text, NumberList };

// What the help and the manual page call the values of a kind: "nombre", "compte", "texte",
// "liste de nombres".
std::string_view kindText(ColumnKind kind);

// A column of the data formats, with its line in the help and the manual page. The same name
// means the same thing in every command.
struct Column {
    std::string_view name;
    ColumnKind kind;
    std::string_view help;
};

// Where a long search may draw its progress bar.
enum class ProgressMode {
    Auto,   // on standard error when it is a terminal
    Forced, // --progress: also as a plain line now and then on anything else
    Off,    // --no-progress, -q
};

// The results of one command line and its settings. A data row gives its values in the order of
// the command's columns, each named: a value of a column left out (--members none) is dropped,
// and a name out of order is a fault of the program (std::logic_error). TSV writes its header
// before the first row, or at finish() when no row came.
class Results {
public:
    Results(Output& out, Format format, std::span<const Column> columns, std::vector<std::string_view> omitted = {});
    Results(const Results&) = delete;
    Results& operator=(const Results&) = delete;

    Format format() const { return m_format; }
    bool text() const { return m_format == Format::Text; }
    // The text format's lines.
    Output& out() { return m_out; }

    void beginRow();
    void number(std::string_view name, std::string_view digits);
    void count(std::string_view name, std::int64_t value);
    void textValue(std::string_view name, std::string_view text);
    void beginList(std::string_view name);
    void item(std::string_view digits);
    void endList();
    template <typename Numbers>
    void list(std::string_view name, const Numbers& numbers)
    {
        beginList(name);
        for (const auto& number : numbers)
            item(number);
        endList();
    }
    void endRow();
    void finish();

    // A message on standard error, after "ligne N : " while the values of P come from standard
    // input; nothing while the line is being checked (quiet).
    void tell(std::string_view message) const;
    // The line of standard input that the messages concern (0: none), and where they come from
    // (" cycle": "velorin-cli cycle : ligne 3 : …").
    void setInputLine(std::uint64_t line, std::string where)
    {
        m_inputLine = line;
        m_where = std::move(where);
    }
    void setQuiet(bool quiet) { m_quiet = quiet; }

    ProgressMode progress = ProgressMode::Auto;
    // The threads that a search was asked for and runs on, for --time (0 when none was asked).
    unsigned threadsAsked = 0;
    unsigned threadsUsed = 0;

private:
    const Column& take(std::string_view name, bool& kept);
    void separate();
    void header();

    Output& m_out;
    Format m_format;
    std::span<const Column> m_columns;
    std::vector<bool> m_kept;
    std::size_t m_next = 0;  // the column the next value belongs to
    bool m_firstInRow = true;
    bool m_listKept = false;
    bool m_firstItem = true;
    bool m_headerWritten = false;
    std::uint64_t m_inputLine = 0;
    std::string m_where;
    bool m_quiet = false;
};

// A text as a JSON string with its quotes: '"', '\' and the control characters escaped, a byte
// that is no part of valid UTF-8 written as U+FFFD.
void appendJsonString(std::string& to, std::string_view text);
// A text as one TSV field: '\', tab, LF and CR written \\, \t, \n and \r, so that no field
// holds a tab or a line end.
void appendTsvField(std::string& to, std::string_view text);

} // namespace velorin::cli
