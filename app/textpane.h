#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QPlainTextEdit>

// A read-only, selectable plain-text view that gives back exactly the text it was given, CR LF
// and all, however long its lines.
//
// QPlainTextEdit lays a paragraph out whole as soon as any part of it is shown, so one line of
// tens of millions of characters would freeze the window. This pane therefore shows a line
// longer than kDisplayBlock characters as several display blocks, and remembers for every block
// what ended it in the given text: nothing (a display break, or the end of the text) or the line
// break itself. The display also lets lists of numbers break after their separators (a
// zero-width space after ";" and ","). exactText() and every copy of a selection put the text
// back together, so the breaks of the display never reach the user's clipboard.
class TextPane : public QPlainTextEdit {
    Q_OBJECT
public:
    // Lines up to this length are shown as one paragraph; toPlainText() returns the display:
    // "\n" for each line break, break opportunities after list separators.
    static constexpr qsizetype kDisplayBlock = 20000;
    // A UTF-8 text goes to the display in pieces of about this many bytes, each converted alone.
    static constexpr std::size_t kUtf8Piece = 64 * 1024;

    explicit TextPane(QWidget* parent = nullptr);

    // Replaces the whole text at once; the view starts at the beginning. The display is built
    // straight into the document, so that the document holds the one copy of the text that the
    // pane needs (a UTF-8 text is converted piece by piece).
    void setExactText(const QString& text);
    void setExactText(const std::string& utf8);
    // The text as given, exactly.
    QString exactText() const;
    // The height at which a pane `width` pixels wide shows the whole display without scrolling;
    // it lays the text out whole, so only for texts of a few thousand characters.
    int heightForText(int width) const;

protected:
    QMimeData* createMimeDataFromSelection() const override;
    // Focus shows as a black frame over the border; Fusion would change a few pixels only.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Empties the document and the block ends before a new text is built into them.
    void clearForText();
    void showFromStart();
    // The exact text between two positions of the document.
    QString exactSlice(int from, int to) const;
    QString endOf(int blockNumber) const;

    // One code per display block: what followed it in the given text.
    std::vector<std::uint8_t> m_ends;
    // Whether the display holds break opportunities that the exact text does not.
    bool m_breakOpportunities = false;
    QWidget* m_focusOverlay;
};
