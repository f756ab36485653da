#include "textpane.h"

#include <array>

#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// What may end a display block. QTextDocument starts a new paragraph at each of these
// characters when plain text is inserted, so every one of them is a line break of the text.
enum End : std::uint8_t { None, CrLf, Lf, Cr, ParagraphSeparator, BeginningOfFrame, EndOfFrame };

constexpr char16_t kBeginningOfFrame = 0xFDD0;
constexpr char16_t kEndOfFrame = 0xFDD1;

End endAt(QStringView text, qsizetype i)
{
    switch (text[i].unicode()) {
    case u'\r':
        return i + 1 < text.size() && text[i + 1] == u'\n' ? CrLf : Cr;
    case u'\n':
        return Lf;
    case QChar::ParagraphSeparator:
        return ParagraphSeparator;
    case kBeginningOfFrame:
        return BeginningOfFrame;
    case kEndOfFrame:
        return EndOfFrame;
    default:
        return None;
    }
}

QString endText(std::uint8_t end)
{
    switch (end) {
    case CrLf:
        return QStringLiteral("\r\n");
    case Lf:
        return QStringLiteral("\n");
    case Cr:
        return QStringLiteral("\r");
    case ParagraphSeparator:
        return QString(QChar(QChar::ParagraphSeparator));
    case BeginningOfFrame:
        return QString(QChar(kBeginningOfFrame));
    case EndOfFrame:
        return QString(QChar(kEndOfFrame));
    default:
        return QString();
    }
}

} // namespace

TextPane::TextPane(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    m_ends.push_back(None);
}

void TextPane::setExactText(const std::string& utf8)
{
    setExactText(QString::fromStdString(utf8));
}

void TextPane::setExactText(const QString& text)
{
    m_ends.clear();
    QString display;
    display.reserve(text.size() + text.size() / kDisplayBlock + 1);
    const QStringView all(text);
    // One line of the text, [from, to), as display blocks of at most kDisplayBlock characters;
    // a cut never falls inside a surrogate pair.
    auto addLine = [&](qsizetype from, qsizetype to, End end) {
        while (to - from > kDisplayBlock) {
            qsizetype cut = from + kDisplayBlock;
            if (all[cut - 1].isHighSurrogate())
                --cut;
            display.append(all.mid(from, cut - from));
            display.append(u'\n');
            m_ends.push_back(None);
            from = cut;
        }
        display.append(all.mid(from, to - from));
        m_ends.push_back(end);
    };
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const End end = endAt(all, i);
        if (end == None)
            continue;
        addLine(lineStart, i, end);
        display.append(u'\n');
        if (end == CrLf)
            ++i;
        lineStart = i + 1;
    }
    addLine(lineStart, all.size(), None);
    setPlainText(display);
}

QString TextPane::endOf(int blockNumber) const
{
    if (blockNumber < 0 || static_cast<std::size_t>(blockNumber) >= m_ends.size())
        return QStringLiteral("\n");
    return endText(m_ends[static_cast<std::size_t>(blockNumber)]);
}

QString TextPane::exactSlice(int from, int to) const
{
    QString out;
    if (to <= from)
        return out;
    const QTextDocument* doc = document();
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(to);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const int start = block == first ? from - block.position() : 0;
        if (block == last) {
            out += block.text().mid(start, to - block.position() - start);
            break;
        }
        out += QStringView(block.text()).mid(start);
        out += endOf(block.blockNumber());
    }
    return out;
}

QString TextPane::exactText() const
{
    return exactSlice(0, document()->characterCount() - 1);
}

QMimeData* TextPane::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(exactSlice(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}
