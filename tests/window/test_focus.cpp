// Where the keyboard focus goes: back to a refused field, its text selected; on a box's button
// while the keys that move through a text scroll the box's scrolling view; shown the same way on
// every button. And a field far longer than it shows looks as a line edit shows it.
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include "boxanswerer.h"
#include "fieldedit.h"
#include "focusframe.h"
#include "windowtest.h"

class FocusTest : public QObject {
    Q_OBJECT

private:
    // Lines enough for the scrolling view, numbered, each too long to fit the view's width.
    static std::string longText()
    {
        std::string text;
        for (int line = 0; line < 3000; ++line)
            text += "ligne " + std::to_string(line) + " " + std::string(300, '7') + "\r\n";
        return text;
    }

    QTemporaryDir m_folder;

private slots:
    // The user presses the button (which takes the focus), the box refuses a field: once the box
    // is answered, that field has the focus and its whole text is selected, shown from its start.
    void aRefusedFieldGetsTheFocusWithItsTextSelected_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("entier");
        QTest::addColumn<QString>("ordrek");
        QTest::addColumn<QString>("elem");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("refused"); // empty: no field is to blame, the button keeps it
        QTest::newRow("T_k of a p with a letter") << "Command10" << "78a9" << "3" << "17" << QStringList{} << "entier";
        QTest::newRow("T_k under a power that is no number") << "Command10" << "789" << "trois" << "17" << QStringList{} << "ordrek";
        QTest::newRow("itinerary of a start point with a letter") << "Command2" << "789" << "3" << "1x7" << QStringList{} << "elem";
        QTest::newRow("50 iterates under a power too large") << "Command7" << "789" << "99999" << "17" << QStringList{} << "ordrek";
        QTest::newRow("listing of a p with a blank") << "Command6" << "78 9" << "3" << "17" << QStringList{} << "entier";
        QTest::newRow("cycles under a refused power") << "Command3" << "789" << "k" << "17" << QStringList{} << "ordrek";
        QTest::newRow("cycles of a p with a letter") << "Command4" << "7z" << "3" << "17" << QStringList{} << "entier";
        QTest::newRow("digit count of a p too long") << "Command8" << QString(32768, u'7') << "3" << "17" << QStringList{} << "entier";
        QTest::newRow("fixed points of a refused power") << "Command5" << "789" << "x" << "17" << QStringList{"Oui"} << "ordrek";
        QTest::newRow("silhouette count of a refused power") << "Command11" << "789" << "?" << "17" << QStringList{} << "ordrek";
        QTest::newRow("narcissistic numbers of a refused order") << "Command9" << "789" << "a" << "17" << QStringList{} << "ordrek";
        QTest::newRow("a fixed point is no refusal") << "Command10" << "153" << "3" << "17" << QStringList{} << "";
        QTest::newRow("the date is no refusal") << "Command14" << "789" << "3" << "17" << QStringList{} << "";
    }
    void aRefusedFieldGetsTheFocusWithItsTextSelected()
    {
        QFETCH(QString, control);
        QFETCH(QString, entier);
        QFETCH(QString, ordrek);
        QFETCH(QString, elem);
        QFETCH(QStringList, answers);
        QFETCH(QString, refused);
        auto w = makeWindow(m_folder);
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        field(*w, "entier")->setText(entier);
        field(*w, "ordrek")->setText(ordrek);
        field(*w, "elem")->setText(elem);
        BoxAnswerer boxes;
        boxes.queue(answers);
        QPushButton* pressed = button(*w, qPrintable(control));
        QTest::mouseClick(pressed, Qt::LeftButton);
        QVERIFY2(boxes.failure().isEmpty(), qPrintable(boxes.failure()));
        QVERIFY(!boxes.shown().isEmpty());
        // The window's own focus widget: whether the platform has activated it again yet is the
        // platform's affair.
        if (refused.isEmpty()) {
            QCOMPARE(w->focusWidget(), pressed);
            return;
        }
        QLineEdit* fix = field(*w, qPrintable(refused));
        QCOMPARE(w->focusWidget(), fix);
        QCOMPARE(fix->selectedText(), fix->text());
        QCOMPARE(fix->cursorPosition(), 0);
        // Nothing of the field's text changed.
        QCOMPARE(fix->text(), refused == QLatin1String("entier") ? entier : refused == QLatin1String("ordrek") ? ordrek : elem);
        // The window active again, as when the user comes back to it: the field has the focus,
        // its text still selected.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QVERIFY(fix->hasFocus());
        QCOMPARE(fix->selectedText(), fix->text());
    }

    // Page Down, Page Up, the arrows, Home and End scroll the scrolling view while the button
    // keeps the focus; Enter and Escape still answer.
    void theKeysScrollTheViewFromTheButton_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("closing");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK, Enter") << int(velorin::Buttons::Ok) << int(Qt::Key_Return) << int(velorin::Answer::Ok);
        QTest::newRow("OK, Escape") << int(velorin::Buttons::Ok) << int(Qt::Key_Escape) << int(velorin::Answer::Ok);
        QTest::newRow("Oui/Non, Enter") << int(velorin::Buttons::YesNo) << int(Qt::Key_Return) << int(velorin::Answer::Yes);
        QTest::newRow("Oui/Non, Escape") << int(velorin::Buttons::YesNo) << int(Qt::Key_Escape) << int(velorin::Answer::No);
    }
    void theKeysScrollTheViewFromTheButton()
    {
        QFETCH(int, buttons);
        QFETCH(int, closing);
        QFETCH(int, answer);
        auto w = makeWindow(m_folder);
        QStringList failures;
        const auto shown = answerWhileShown(*w, {"Défilement", longText(), velorin::Buttons(buttons)}, [&](QMessageBox& box) {
            auto* view = box.findChild<QPlainTextEdit*>(QStringLiteral("velorin_msgbox_text"));
            QWidget* focused = box.focusWidget();
            if (!view || !qobject_cast<QPushButton*>(focused)) {
                failures << QStringLiteral("no scrolling view, or no button with the focus");
                box.done(QMessageBox::Cancel);
                return;
            }
            QScrollBar* vertical = view->verticalScrollBar();
            QScrollBar* horizontal = view->horizontalScrollBar();
            const auto press = [&](Qt::Key key) { QTest::keyClick(focused, key); };
            const auto expect = [&](bool holds, const char* what) {
                if (!holds)
                    failures << QString::fromLatin1(what) + QStringLiteral(" (at %1, %2)").arg(vertical->value()).arg(horizontal->value());
            };
            expect(vertical->value() == 0 && vertical->maximum() > 0, "the view starts at the top, with more below");
            press(Qt::Key_PageDown);
            const int page = vertical->value();
            expect(page > 0, "Page Down scrolls");
            press(Qt::Key_PageDown);
            expect(vertical->value() > page, "a second Page Down scrolls further");
            press(Qt::Key_PageUp);
            expect(vertical->value() == page, "Page Up scrolls back one page");
            press(Qt::Key_Down);
            expect(vertical->value() > page, "Down scrolls");
            press(Qt::Key_Up);
            expect(vertical->value() == page, "Up scrolls back");
            if (horizontal->maximum() > 0) {
                press(Qt::Key_Right);
                expect(horizontal->value() > 0, "Right scrolls");
                press(Qt::Key_Left);
                expect(horizontal->value() == 0, "Left scrolls back");
            }
            press(Qt::Key_End);
            expect(vertical->value() == vertical->maximum(), "End goes to the end");
            press(Qt::Key_Home);
            expect(vertical->value() == 0, "Home goes to the start");
            expect(box.focusWidget() == focused, "the button keeps the focus");
            QTest::keyClick(focused, Qt::Key(closing));
        });
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
        QCOMPARE(int(shown), answer);
    }

    // The button of a box shows its focus as every button of the window does.
    void aBoxButtonShowsTheFocusFrame()
    {
        auto w = makeWindow(m_folder);
        QImage focused;
        QImage unfocused;
        answerWhileShown(*w, {"Cadre", "Un texte court.", velorin::Buttons::YesNo}, [&](QMessageBox& box) {
            QAbstractButton* yes = box.button(QMessageBox::Yes);
            QAbstractButton* no = box.button(QMessageBox::No);
            yes->setFocus(Qt::TabFocusReason);
            focused = yes->grab().toImage();
            unfocused = no->grab().toImage();
            box.done(QMessageBox::No);
        });
        QVERIFY(!focused.isNull());
        const int right = focused.width() - 1, bottom = focused.height() - 1;
        for (int y = 0; y <= bottom; ++y) {
            for (int x = 0; x <= right; ++x) {
                if (qMin(qMin(x, right - x), qMin(y, bottom - y)) < kFocusFrameWidth)
                    QVERIFY2(focused.pixelColor(x, y) == QColor(Qt::black), qPrintable(QStringLiteral("frame at %1,%2").arg(x).arg(y)));
            }
        }
        QVERIFY(unfocused.pixelColor(0, unfocused.height() / 2) != QColor(Qt::black));
    }

    // A field whose text is far longer than it shows paints from its picture what a line edit
    // paints: the same pixels, its text shown from its start or up to its end. (A selection in a
    // field without the focus lasts until the system's primary selection changes: no picture
    // is kept of it for long.)
    void aLongFieldLooksAsALineEditDoes_data()
    {
        QTest::addColumn<bool>("atTheEnd");
        QTest::newRow("at its start") << false;
        QTest::newRow("at its end") << true;
    }
    void aLongFieldLooksAsALineEditDoes()
    {
        QFETCH(bool, atTheEnd);
        QWidget window;
        QString text;
        for (int i = 0; text.size() <= FieldEdit::kPictureLength; ++i)
            text += QString::number(i) + u',';
        FieldEdit field(&window);
        QLineEdit plain(&window);
        for (QLineEdit* edit : {static_cast<QLineEdit*>(&field), &plain}) {
            edit->setMaxLength(std::numeric_limits<int>::max());
            edit->setText(text);
            edit->setGeometry(0, 0, 300, 25);
            edit->setCursorPosition(atTheEnd ? int(text.size()) : 0);
        }
        plain.move(0, 40);
        // Neither field ever has the focus: a field with the focus paints as a line edit always,
        // and one that had it may still show its cursor.
        QPushButton other(&window);
        other.move(0, 80);
        other.setFocus();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!field.hasFocus() && !plain.hasFocus());
        const QImage expected = plain.grab().toImage();
        field.setCursorPosition(atTheEnd ? 0 : int(text.size()));
        field.setCursorPosition(atTheEnd ? int(text.size()) : 0);
        // Painted once as a line edit, then again, from the picture made in between.
        QCOMPARE(field.grab().toImage(), expected);
        QCoreApplication::processEvents();
        QCOMPARE(field.grab().toImage(), expected);
        field.repaint();
        QCOMPARE(field.grab().toImage(), expected);
    }
};

VELORIN_WINDOW_TEST_MAIN(FocusTest)
#include "test_focus.moc"
