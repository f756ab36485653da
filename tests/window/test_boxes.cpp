/*
 * Opens message boxes, by a click in the real window or through answerWhileShown, and checks from
 * inside the open box that nothing is cut off, that the keys give the right answer and that Ctrl+C
 * yields the exact text. The layout tests set the two fields, queue the answers, register an
 * inspector and only then click, because the boxes come and go during that click. The inspector
 * stores what it finds in local variables, which are checked once the click has returned.
 * hiddenPart does the measuring and knows two displays: a TextPane that scrolls, and otherwise a
 * label that must show the whole text at once.
 */
#include <functional>

#include <QClipboard>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "boxanswerer.h"
#include "selvane.h"
#include "textpane.h"
#include "windowtest.h"

// The message boxes as the user sees them: the whole title in the title bar, every character of
// the text on the screen or within reach of the scroll bar, the keys of a French desktop.
class BoxesTest : public QObject {
    Q_OBJECT

private:
    // What a title bar needs for the title: the platform's title font, bold as title bars draw
    // it, and about 120 pixels for the window's icon, buttons and borders.
    static int titleBarWidth(const QString& title)
    {
        QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        font.setBold(true);
        return QFontMetrics(font).horizontalAdvance(title) + 120;
    }

    // Why the box hides part of its title or text, or an empty text when it hides nothing.
    static QString hiddenPart(QMessageBox& box)
    {
        // The title bar is as wide as the window with its frame.
        const QRect screen = box.screen()->availableGeometry();
        const int width = box.frameGeometry().width();
        // The need is capped at the screen's width, as no box can be wider: on a screen of 800
        // pixels, a title needing 1000 passes once the box is 800 wide.
        if (width < qMin(titleBarWidth(box.windowTitle()), screen.width()))
            return QStringLiteral("the title needs %1 px, the box is %2 px wide").arg(titleBarWidth(box.windowTitle())).arg(width);
        if (width > screen.width() || box.frameGeometry().height() > screen.height())
            return QStringLiteral("the box is larger than the screen");
        // A visible scrolling view settles the matter and the labels are not measured: text below
        // its lower edge is expected there, so only its content and its wrapping count.
        if (auto* area = box.findChild<TextPane*>(QStringLiteral("velorin_msgbox_text")); area && area->isVisible()) {
            // Compared through exactText because the display itself holds extra characters, a
            // break opportunity after each ";", that box.text() does not have.
            if (area->exactText() != box.text())
                return QStringLiteral("the scrolling view does not hold the text");
            // A horizontal bar whose maximum is 0 has nowhere to scroll, so no line runs past the
            // right edge.
            if (area->horizontalScrollBar()->maximum() != 0)
                return QStringLiteral("the scrolling view does not wrap");
            return {};
        }
        // Labels without text, such as the one that carries an icon, are skipped below; shown
        // becomes true only when a visible label holds exactly the box's text.
        bool shown = false;
        for (QLabel* label : box.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            shown = shown || label->text() == box.text();
            if (!box.rect().contains(label->geometry()))
                return QStringLiteral("a label lies outside the box");
            // Where the text is painted, long words overflowing their lines.
            const QRect room = label->contentsRect();
            // boundingRect lays the text out with the label's own alignment and wrapping, and may
            // return a rectangle larger than room; that excess is the overflow looked for. CR LF
            // is reduced to the plain newline on which the layout breaks lines.
            const QRect painted = QFontMetrics(label->font()).boundingRect(
                room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
                QString(label->text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            if (!room.contains(painted))
                return QStringLiteral("the text needs %1 × %2 px in a label of %3 × %4")
                    .arg(painted.width()).arg(painted.height()).arg(room.width()).arg(room.height());
        }
        // Visible labels that all fit are not enough: if none of them holds the message, the box
        // still fails.
        return shown ? QString() : QStringLiteral("no label shows the text");
    }

    // Keys typed by the user go to the child that has the focus, so the tests send theirs there,
    // or to the box itself when no child has it.
    static QWidget& focusOf(QMessageBox& box) { return box.focusWidget() ? *box.focusWidget() : box; }

    QTemporaryDir m_folder;

private slots:
    void boxesShowTheirWholeTitleAndText_data()
    {
        QTest::addColumn<QString>("power");
        QTest::addColumn<QString>("p");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("fixed-point question") << "4" << "789" << "Command5" << QStringList{"Non"};
        QTest::newRow("fixed-point search, timing and list") << "4" << "789" << "Command5" << QStringList{"Oui"};
        QTest::newRow("cycle, timing and record") << "3" << "789" << "Command3" << QStringList{};
        QTest::newRow("continuation question") << "18" << "179" << "Command3" << QStringList{"Non"};
        // An iterate is the sum of its predecessor's digits raised to the power k. 9 to the power
        // 220 is about 8.6 × 10^209, so a number with some 21 nines gives about 1.8 × 10^211,
        // which has 212 digits.
        QTest::newRow("question with a 212-digit iterate") << "220" << "2" << "Command4" << QStringList{"Non"};
        QTest::newRow("digit count") << "3" << "789" << "Command8" << QStringList{};
        QTest::newRow("digit count, second box") << "3" << "9999999123456781234567812345678123456780" << "Command8" << QStringList{};
        QTest::newRow("narcissistic order 11") << "11" << "789" << "Command9" << QStringList{};
        QTest::newRow("date") << "3" << "789" << "Command14" << QStringList{};
        QTest::newRow("refused p") << "3" << QString(200, u'é') << "Command10" << QStringList{};
        QTest::newRow("principle") << "3" << "789" << "Principe" << QStringList{};
    }
    void boxesShowTheirWholeTitleAndText()
    {
        QFETCH(QString, power);
        QFETCH(QString, p);
        QFETCH(QString, control);
        QFETCH(QStringList, answers);
        auto w = makeWindow(m_folder);
        field(*w, "ordrek")->setText(power);
        field(*w, "entier")->setText(p);
        BoxAnswerer boxes;
        boxes.queue(answers);
        QStringList hidden;
        // The reasons are gathered rather than asserted here, since a failed QVERIFY would return
        // from this lambda only and the test would go on.
        boxes.inspectWith([&](QMessageBox& box) {
            if (const QString why = hiddenPart(box); !why.isEmpty())
                hidden << box.windowTitle() + QStringLiteral(": ") + why;
        });
        button(*w, qPrintable(control))->click();
        // If no box came, nothing was measured and hidden would be empty as well, so this check
        // has to stand beside the next one.
        QVERIFY(!boxes.shown().isEmpty());
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(u'\n')));
        QVERIFY(boxes.failure().isEmpty());
    }

    // Its 1022 characters are lines of one 212-digit member each: wider than this screen, so the
    // box scrolls, and every character is within reach.
    void firstRecordBoxOfTheLongSearchScrolls()
    {
        auto w = makeWindow(m_folder);
        field(*w, "ordrek")->setText(QStringLiteral("220"));
        field(*w, "entier")->setText(QStringLiteral("2"));
        BoxAnswerer boxes;
        // This search ends at step 428,677, as the charts test also expects, so the questions come
        // at 10,000, 20,000 and so on up to 420,000: 42 of them.
        boxes.queue(QStringList(42, QStringLiteral("Oui"))); // a question every 10,000 steps
        QString hidden;
        bool scrolled = false;
        bool endReached = false;
        boxes.inspectWith([&](QMessageBox& box) {
            if (const QString why = hiddenPart(box); !why.isEmpty())
                hidden = box.text().left(80) + QStringLiteral(": ") + why;
            // All boxes pass through hiddenPart, but only the record with this start and this
            // length goes on to the scrolling check. If none matches, scrolled stays false and the
            // test fails.
            if (!box.text().startsWith(QStringLiteral(" Puissance k= 220. Pour 2:")) || box.text().size() != 1022)
                return;
            auto* area = box.findChild<TextPane*>(QStringLiteral("velorin_msgbox_text"));
            scrolled = area && area->isVisible();
            if (!scrolled)
                return;
            // Moving the cursor to the end makes the view scroll until it is visible. cursorRect
            // is in viewport coordinates, so a centre inside the viewport means that the last
            // character can be reached.
            area->moveCursor(QTextCursor::End);
            area->viewport()->repaint();
            endReached = area->viewport()->rect().contains(area->cursorRect().center());
        });
        button(*w, "Command4")->click();
        QVERIFY2(hidden.isEmpty(), qPrintable(hidden));
        QVERIFY(scrolled);
        QVERIFY(endReached);
        QVERIFY(boxes.failure().isEmpty());
    }

    void keysAnswerTheQuestion_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("onTheText"); // the text has the focus, as after selecting in it
        QTest::newRow("O") << int(Qt::Key_O) << int(Qt::NoModifier) << true << false;
        QTest::newRow("N") << int(Qt::Key_N) << int(Qt::NoModifier) << false << false;
        QTest::newRow("Alt+O") << int(Qt::Key_O) << int(Qt::AltModifier) << true << false;
        QTest::newRow("Alt+N") << int(Qt::Key_N) << int(Qt::AltModifier) << false << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << false;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << false;
        // With the focus on the text the key arrives at the label first, so these rows pass only
        // if it still reaches the box's buttons.
        QTest::newRow("N on the text") << int(Qt::Key_N) << int(Qt::NoModifier) << false << true;
        QTest::newRow("O on the text") << int(Qt::Key_O) << int(Qt::NoModifier) << true << true;
        QTest::newRow("Enter on the text") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << true;
    }
    void keysAnswerTheQuestion()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, yes);
        QFETCH(bool, onTheText);
        auto w = makeWindow(m_folder);
        QStringList buttons;
        // The callback runs while the box is up, and its key press is what answers the question.
        // The captions are copied because the buttons belong to the box.
        const auto answer = answerWhileShown(*w, {"Question", "On continue?", velorin::Buttons::YesNo}, [&](QMessageBox& box) {
            for (QAbstractButton* b : box.buttons())
                buttons << b->text();
            if (onTheText)
                box.findChild<QLabel*>(QStringLiteral("velorin_msgbox_label"))->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(&focusOf(box), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        // The ampersands mark the letters that Alt+O and Alt+N rely on.
        QCOMPARE(buttons, (QStringList{QStringLiteral("&Oui"), QStringLiteral("&Non")}));
        QCOMPARE(answer, yes ? velorin::Answer::Yes : velorin::Answer::No);
    }

    void ctrlCCopiesTheExactText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectionStart"); // -1: the focus stays on the button
        QTest::addColumn<int>("selectionLength"); // 0: nothing selected
        QTest::addColumn<QString>("copied");
        // The third line looks like markup and must come back with its tags, as plain characters.
        const QString lines = QStringLiteral("ligne 1\r\nligne 2\r\n<b>3</b>");
        QTest::newRow("label, nothing selected") << lines << -1 << 0 << lines;
        QTest::newRow("label focused, nothing selected") << lines << 0 << 0 << lines;
        // In the label a line break takes one position: from 3, six positions are "n", "e", the
        // blank, "1", the break and "l". The copy has seven characters, because the break becomes
        // CR LF again.
        QTest::newRow("label, across a line break") << lines << 3 << 6 << QStringLiteral("ne 1\r\nl");
        QTest::newRow("label, from a line break") << lines << 7 << 2 << QStringLiteral("\r\nl");
        const QString record = QStringLiteral("Cycle:\r\n(") + QString(5000, u'7') + QStringLiteral(";1;2)");
        QTest::newRow("scrolling view, nothing selected") << record << -1 << 0 << record;
        QTest::newRow("scrolling view focused, nothing selected") << record << 0 << 0 << record;
        // Here the start counts characters of the text itself: "Cycle:", CR LF and "(" make 9, and
        // the 5000 sevens bring it to 5009, where ";1;2)" begins.
        QTest::newRow("scrolling view, the list at the end") << record << 5009 << 5 << QStringLiteral(";1;2)");
    }
    void ctrlCCopiesTheExactText()
    {
        QFETCH(QString, text);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, copied);
        auto w = makeWindow(m_folder);
        // Emptied first, so that a copy left by the preceding row cannot make this one pass.
        QApplication::clipboard()->clear();
        answerWhileShown(*w, {"Texte", text.toStdString(), velorin::Buttons::Ok}, [&](QMessageBox& box) {
            if (selectionStart >= 0) {
                // Selected as with the mouse, which gives the display the focus.
                if (auto* label = box.findChild<QLabel*>(QStringLiteral("velorin_msgbox_label"))) {
                    label->setFocus(Qt::MouseFocusReason);
                    if (selectionLength > 0)
                        label->setSelection(selectionStart, selectionLength);
                } else if (auto* area = box.findChild<TextPane*>(QStringLiteral("velorin_msgbox_text"))) {
                    area->setFocus(Qt::MouseFocusReason);
                    // Positions of the display, which holds a break opportunity after each ";".
                    if (selectionLength > 0)
                        area->find(QString(text.mid(selectionStart, selectionLength)).replace(u';', QStringLiteral(";\u200B")));
                }
            }
            // The copy has to come before Return, which closes the box; the clipboard is read
            // after that, so the text must outlive the box.
            QTest::keyClick(&focusOf(box), Qt::Key_C, Qt::ControlModifier);
            QTest::keyClick(&focusOf(box), Qt::Key_Return);
        });
        QCOMPARE(QApplication::clipboard()->text(), copied);
    }
};

VELORIN_WINDOW_TEST_MAIN(BoxesTest)
#include "test_boxes.moc"
