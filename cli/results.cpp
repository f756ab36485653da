// The rows of the data formats: JSON Lines and tab-separated values.

#include "results.h"

#include <algorithm>
#include <stdexcept>

namespace velorin::cli {

// Turns a command's named values into JSON Lines or tab-separated rows, escaping them so that a
// value cannot break its row. A row is beginRow, then one value or list per declared column in
// order, then endRow. The value methods go through take, which checks the name against m_next,
// moves it on and writes the separator and JSON key of a kept column; the caller then writes the
// value itself. The TSV header comes from the first beginRow, or from finish when there was no
// row.
std::string_view kindText(ColumnKind kind)
{
    switch (kind) {
    case ColumnKind::Number: return "nombre";
    case ColumnKind::Count: return "compte";
    case ColumnKind::Text: return "texte";
    case ColumnKind::NumberList: return "liste de nombres";
    }
    return "";
}

namespace {

// The length of the UTF-8 sequence that starts text at `at`, or 0 when the bytes there are not
// one (a stray continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF).
std::size_t utf8Length(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    // These bounds apply to the second byte only; later ones range over 80 to BF. After E0 a byte
    // below A0 would be overlong, and after ED one above 9F would start a surrogate: ED A0 80
    // would be U+D800.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80)
        return 1;
    // C0 and C1 are left out because they could only encode values below 0x80, which is overlong.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // Checked before the loop, which would otherwise read past the end of a cut sequence.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(at + i);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

bool plain(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
    });
}

} // namespace

void appendJsonString(std::string& to, std::string_view text)
{
    to += '"';
    // Text that needs no escaping, the empty text included, is appended whole.
    if (plain(text)) {
        to += text;
        to += '"';
        return;
    }
    constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t i = 0; i < text.size();) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u == '"' || u == '\\') {
            to += '\\';
            to += text[i++];
        } else if (u < 0x20) {
            switch (u) {
            case '\n': to += "\\n"; break;
            case '\r': to += "\\r"; break;
            case '\t': to += "\\t"; break;
            default:
                to += "\\u00";
                to += kHex[u >> 4];
                to += kHex[u & 15];
            }
            ++i;
        } else if (const std::size_t length = utf8Length(text, i); length > 0) {
            to.append(text.substr(i, length));
            i += length;
        } else {
            // Only one byte is skipped, so reading resumes at the next possible start: E2 82 41
            // gives two replacements, then "A".
            to += "\\ufffd";
            ++i;
        }
    }
    to += '"';
}

void appendTsvField(std::string& to, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '\\': to += "\\\\"; break;
        case '\t': to += "\\t"; break;
        case '\n': to += "\\n"; break;
        case '\r': to += "\\r"; break;
        default: to += c;
        }
    }
}

// The span does not own the columns, so they must outlive this object; omitted is used only here,
// and a name in it that matches no column has no effect.
Results::Results(Output& out, Format format, std::span<const Column> columns, std::vector<std::string_view> omitted)
    : m_out(out), m_format(format), m_columns(columns)
{
    for (const Column& column : columns)
        m_kept.push_back(std::find(omitted.begin(), omitted.end(), column.name) == omitted.end());
}

void Results::header()
{
    if (m_headerWritten || m_format != Format::Tsv)
        return;
    m_headerWritten = true;
    std::string line;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (!m_kept[i])
            continue;
        if (!line.empty())
            line += '\t';
        line += m_columns[i].name;
    }
    m_out.line(line);
}

void Results::beginRow()
{
    header();
    m_next = 0;
    m_firstInRow = true;
    if (m_format == Format::Json)
        m_out.write("{");
}

const Column& Results::take(std::string_view name, bool& kept)
{
    if (m_next >= m_columns.size() || m_columns[m_next].name != name)
        throw std::logic_error("velorin-cli: the value " + std::string(name) + " comes out of the columns' order");
    kept = m_kept[m_next];
    // An omitted column moves m_next too, so callers pass every value and the check in endRow
    // holds whatever is omitted.
    const Column& column = m_columns[m_next++];
    if (kept)
        separate();
    if (kept && m_format == Format::Json) {
        std::string key;
        appendJsonString(key, column.name);
        m_out.write(key + ":");
    }
    return column;
}

// The flag falls at the first kept column, not the first declared one, so omitting the leading
// columns leaves no stray separator.
void Results::separate()
{
    if (!m_firstInRow)
        m_out.write(m_format == Format::Json ? "," : "\t");
    m_firstInRow = false;
}

// Going through textValue quotes the digits in JSON, so a reader that parses numbers as doubles
// cannot round a long one.
void Results::number(std::string_view name, std::string_view digits)
{
    textValue(name, digits);
}

void Results::textValue(std::string_view name, std::string_view text)
{
    bool kept = false;
    take(name, kept);
    if (!kept)
        return;
    std::string value;
    if (m_format == Format::Json)
        appendJsonString(value, text);
    else
        appendTsvField(value, text);
    m_out.write(value);
}

void Results::count(std::string_view name, std::int64_t value)
{
    bool kept = false;
    take(name, kept);
    if (kept)
        m_out.write(std::to_string(value));
}

void Results::beginList(std::string_view name)
{
    // Kept in a member because item and endList receive no name to look up.
    take(name, m_listKept);
    m_firstItem = true;
    if (m_listKept && m_format == Format::Json)
        m_out.write("[");
}

void Results::item(std::string_view digits)
{
    if (!m_listKept)
        return;
    // The comma serves both formats: 1 and 2 give ["1","2"] in JSON and 1,2 in TSV.
    std::string value = m_firstItem ? "" : ",";
    m_firstItem = false;
    if (m_format == Format::Json)
        appendJsonString(value, digits);
    else
        appendTsvField(value, digits);
    m_out.write(value);
}

void Results::endList()
{
    if (m_listKept && m_format == Format::Json)
        m_out.write("]");
}

void Results::endRow()
{
    // Thrown before the line end is written, though the row's earlier values have already gone to
    // m_out.
    if (m_next != m_columns.size())
        throw std::logic_error("velorin-cli: a row ends before its last column");
    m_out.write(m_format == Format::Json ? "}\n" : "\n");
}

void Results::finish()
{
    header();
}

void Results::tell(std::string_view message) const
{
    if (m_quiet)
        return;
    if (m_inputLine == 0)
        tellUser(message);
    else
        tellUser("velorin-cli" + m_where + " : ligne " + std::to_string(m_inputLine) + " : " + std::string(message));
}

} // namespace velorin::cli
