#include "textpane.h"

#include <array>

#include <QFocusEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

#include "common/utf8.h"
#include "focusframe.h"

namespace {

// What may end a display block. QTextDocument starts a new paragraph at each of these
// characters when plain text is inserted, so every one of them is a line break of the text.
enum End : std::uint8_t { None, CrLf, Lf, Cr, ParagraphSeparator, BeginningOfFrame, EndOfFrame };

constexpr char16_t kBeginningOfFrame = 0xFDD0;
constexpr char16_t kEndOfFrame = 0xFDD1;

// Lists of numbers are written "1;2;3;" or "153,370": the line-breaking rules allow no break
// after the separator between two digits, so a long list would break inside a number. The
// display puts a zero-width space after ";" and "," when anything but a blank follows in the
// same display block, and the exact text drops every zero-width space that follows one of them
// there: one that the text itself holds after a separator comes after the inserted one.
constexpr char16_t kBreakOpportunity = 0x200B;

bool isListSeparator(QChar c)
{
    return c == u';' || c == u',';
}

// A line break or a list separator; digits and letters, the bulk of every text, are neither.
bool mayChangeTheDisplay(char16_t c)
{
    if (c > u';')
        return c == QChar::ParagraphSeparator || c == kBeginningOfFrame || c == kEndOfFrame;
    return c == u'\r' || c == u'\n' || c == u';' || c == u',';
}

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

// The focus frame, drawn over the pane's border, viewport and scroll bars alike. A widget of its
// own above them rather than painting of the pane: the viewport scrolls its pixels, and would
// carry a frame painted into it along.
class FocusOverlay : public QWidget {
public:
    explicit FocusOverlay(QWidget* pane) : QWidget(pane)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintFocusFrame(painter, rect());
    }
};

} // namespace

TextPane::TextPane(QWidget* parent) : QPlainTextEdit(parent), m_focusOverlay(new FocusOverlay(this))
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    m_ends.push_back(None);
}

void TextPane::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    m_focusOverlay->setGeometry(rect());
    m_focusOverlay->raise();
    m_focusOverlay->show();
}

void TextPane::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    m_focusOverlay->hide();
}

void TextPane::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    m_focusOverlay->setGeometry(rect());
}

namespace {

// Builds the display of a text given in pieces straight into the pane's document: one display
// block after another, through a buffer that goes to the document whenever it is full. The
// document's own copy is then the only one: building the whole display first would hold the
// text (of up to 85 million characters) twice more while the document copies it in.
//
// A piece may end anywhere but inside a CR LF, right after a list separator that more text
// follows, or inside a surrogate pair: how a piece is shown must not depend on the next one.
class DisplayBuilder {
public:
    // Enough for the document to take its text in a few large insertions.
    static constexpr qsizetype kFlushAt = 1 << 20;

    DisplayBuilder(QTextDocument* document, std::vector<std::uint8_t>& ends)
        : m_cursor(document), m_ends(ends)
    {
        m_display.reserve(kFlushAt + TextPane::kDisplayBlock + 1);
        m_cursor.beginEditBlock();
    }

    // Display blocks of at most kDisplayBlock characters, break opportunities included; a cut
    // never falls inside a surrogate pair. Runs without anything to change are copied at once.
    void add(QStringView piece);
    // Returns whether the display has break opportunities that the text has not.
    bool finish();

private:
    void copyUpTo(qsizetype upTo)
    {
        m_display.append(m_piece.mid(m_copied, upTo - m_copied));
        m_blockLength += upTo - m_copied;
        m_copied = upTo;
    }
    void endBlock(End end)
    {
        m_display.append(u'\n');
        m_ends.push_back(end);
        m_blockLength = 0;
        if (m_display.size() >= kFlushAt)
            flush();
    }
    void flush()
    {
        m_cursor.insertText(m_display);
        m_display.clear();
    }

    QTextCursor m_cursor;
    std::vector<std::uint8_t>& m_ends;
    QString m_display;          // the display not yet in the document
    QStringView m_piece;        // the piece being added
    qsizetype m_copied = 0;     // the first character of the piece not yet in the display
    qsizetype m_blockLength = 0; // characters of the current display block already in it
    bool m_breakOpportunities = false;
};

void DisplayBuilder::add(QStringView piece)
{
    m_piece = piece;
    m_copied = 0;
    const qsizetype size = piece.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (m_blockLength + (i - m_copied) == TextPane::kDisplayBlock) {
            qsizetype cut = i;
            if (cut > m_copied && piece[cut - 1].isHighSurrogate())
                --cut;
            copyUpTo(cut);
            endBlock(None);
        }
        if (!mayChangeTheDisplay(piece[i].unicode()))
            continue;
        if (const End end = endAt(piece, i); end != None) {
            copyUpTo(i);
            endBlock(end);
            if (end == CrLf)
                ++i;
            m_copied = i + 1;
            continue;
        }
        if (isListSeparator(piece[i]) && i + 1 < size && piece[i + 1] != u' ' && endAt(piece, i + 1) == None) {
            copyUpTo(i + 1);
            if (m_blockLength < TextPane::kDisplayBlock) {
                m_display.append(QChar(kBreakOpportunity));
                ++m_blockLength;
                m_breakOpportunities = true;
            }
        }
    }
    copyUpTo(size);
}

bool DisplayBuilder::finish()
{
    m_ends.push_back(None);
    flush();
    m_cursor.endEditBlock();
    return m_breakOpportunities;
}

// Where a piece of UTF-8 may end after about kUtf8Piece bytes from `from`: between characters,
// and not after a CR or a list separator, whose display depends on the character after them.
std::size_t utf8PieceEnd(std::string_view text, std::size_t from)
{
    std::size_t end = velorin::pieceEnd(text, from, TextPane::kUtf8Piece);
    while (end < text.size() && (text[end - 1] == '\r' || text[end - 1] == ';' || text[end - 1] == ','))
        end = velorin::characterEnd(text, end);
    return end;
}

} // namespace

void TextPane::clearForText()
{
    m_ends.clear();
    m_breakOpportunities = false;
    setPlainText(QString());
}

void TextPane::showFromStart()
{
    // setPlainText leaves the view at the beginning; so does this.
    QTextCursor start(document());
    setTextCursor(start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void TextPane::setExactText(const std::string& utf8)
{
    clearForText();
    DisplayBuilder builder(document(), m_ends);
    const std::string_view all(utf8);
    QString piece;
    std::size_t from = 0;
    do {
        const std::size_t end = utf8PieceEnd(all, from);
        piece = QString::fromUtf8(all.data() + from, static_cast<qsizetype>(end - from));
        builder.add(piece);
        from = end;
    } while (from < all.size());
    m_breakOpportunities = builder.finish();
    showFromStart();
}

void TextPane::setExactText(const QString& text)
{
    clearForText();
    DisplayBuilder builder(document(), m_ends);
    builder.add(text);
    m_breakOpportunities = builder.finish();
    showFromStart();
}

QString TextPane::endOf(int blockNumber) const
{
    if (blockNumber < 0 || static_cast<std::size_t>(blockNumber) >= m_ends.size())
        return QStringLiteral("\n");
    return endText(m_ends[static_cast<std::size_t>(blockNumber)]);
}

namespace {

// The characters [from, to) of a display block, without the break opportunities of the display
// when it has any.
void appendExact(QString& out, QStringView block, qsizetype from, qsizetype to, bool breakOpportunities)
{
    if (!breakOpportunities) {
        out += block.mid(from, to - from);
        return;
    }
    qsizetype copied = from;
    for (qsizetype j = block.indexOf(QChar(kBreakOpportunity), from); j >= 0 && j < to;
         j = block.indexOf(QChar(kBreakOpportunity), j + 1)) {
        if (j > 0 && isListSeparator(block[j - 1])) {
            out += block.mid(copied, j - copied);
            copied = j + 1;
        }
    }
    out += block.mid(copied, to - copied);
}

} // namespace

QString TextPane::exactSlice(int from, int to) const
{
    QString out;
    if (to <= from)
        return out;
    const QTextDocument* doc = document();
    const QTextBlock first = doc->findBlock(from);
    const QTextBlock last = doc->findBlock(to);
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const QString text = block.text();
        const int start = block == first ? from - block.position() : 0;
        if (block == last) {
            appendExact(out, text, start, qMin<qsizetype>(to - block.position(), text.size()), m_breakOpportunities);
            break;
        }
        appendExact(out, text, start, text.size(), m_breakOpportunities);
        out += endOf(block.blockNumber());
    }
    return out;
}

QString TextPane::exactText() const
{
    return exactSlice(0, document()->characterCount() - 1);
}

int TextPane::heightForText(int width) const
{
    QTextDocument layout;
    layout.setDefaultFont(font());
    layout.setDocumentMargin(document()->documentMargin());
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(wordWrapMode());
    layout.setDefaultTextOption(option);
    layout.setPlainText(toPlainText());
    const int frame = 2 * frameWidth();
    layout.setTextWidth(width - frame);
    // QPlainTextEdit places its lines a little apart from QTextDocument's: one line more keeps the
    // scroll bar away.
    return qCeil(layout.size().height()) + fontMetrics().lineSpacing() + frame;
}

QMimeData* TextPane::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(exactSlice(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}
