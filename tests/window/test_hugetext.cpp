/*
 * Gives TextPane texts, alone and inside the real window, and reads them back three ways: through
 * exactText(), through the clipboard after a copy, and from the document's blocks. The first two
 * must return the given text to the character, while the blocks may differ, since long lines are
 * cut for display at kDisplayBlock and lists wrap between their items. Slots ending in _data fill
 * the rows that QFETCH reads in the slot of the same name. The last test sends a record of about
 * 88 MB through the window's port, first to the pane and then to a message box.
 */
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "boxanswerer.h"
#include "selvane.h"
#include "textpane.h"
#include "windowtest.h"

// The pane and the message boxes keep every text exactly, whatever its lines, and stay usable
// with the largest record a search writes (about 88 MB on one line).
class HugeTextTest : public QObject {
    Q_OBJECT

private:
    // The shape of the k = 280 cycle record: a heading, then 314,024 members of 278 digits.
    static std::string cycleRecord(int members)
    {
        std::string record = "Cycle d'ordre " + std::to_string(members) + "\r\n(";
        // A member takes 278 digits and two characters of separator, so 280 per member plus 32 for
        // heading and brackets holds the whole record without regrowth. For 314,024 members that
        // is 87,926,720 bytes plus the 32.
        record.reserve(static_cast<std::size_t>(members) * 280 + 32);
        std::string member(278, '0');
        for (int m = 0; m < members; ++m) {
            // The digits depend on both m and d, so neighbouring members differ and a lost or
            // swapped part shows in a comparison. Member 0 begins 1369258, member 1 begins
            // 2036925.
            for (std::size_t d = 0; d < member.size(); ++d)
                member[d] = static_cast<char>('0' + (m * 7 + static_cast<int>(d) * 3) % 10);
            // The first digit runs from 1 to 9, so no member starts with a zero.
            member[0] = '1' + static_cast<char>(m % 9);
            if (m)
                record += ", ";
            record += member;
        }
        record += ")";
        return record;
    }

    // Goes through the real clipboard, so the result is what a paste would give. It replaces
    // whatever the clipboard held, and the caller must have made the selection first.
    static QString copiedSelection(TextPane& pane)
    {
        pane.copy();
        return QApplication::clipboard()->text();
    }

    QTemporaryDir m_folder;

private slots:
    void keepsEveryLineBreakAndCharacter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("CR LF lines") << QStringLiteral("un\r\ndeux\r\n\r\ntrois\r\n");
        // Holds a lone LF, a lone CR, and a CR standing just before a CR LF. Folding them all into
        // one kind of line break would lose which was which.
        QTest::newRow("lone LF and CR") << QStringLiteral("a\nb\rc\r\r\nd");
        // QTextDocument uses these three code points itself, to mark paragraphs and the start and
        // end of frames, and its toPlainText() turns them into line feeds.
        QTest::newRow("paragraph and frame marks") << (QStringLiteral("a") + QChar(0x2029) + QChar(0xFDD0) + u'b' + QChar(0xFDD1));
        // toPlainText() would turn the no-break space into an ordinary blank, and a pane reading
        // rich text would swallow the tags.
        QTest::newRow("blanks, tabs, markup, accents") << QStringLiteral("  <b>é</b>\t\u00a0fin  ");
        QTest::newRow("line just at the display length") << QString(TextPane::kDisplayBlock, u'7');
        QTest::newRow("line one past it") << QString(TextPane::kDisplayBlock + 1, u'7') + QStringLiteral("\r\n");
        // The pair takes the UTF-16 units kDisplayBlock - 1 and kDisplayBlock, so a cut after
        // exactly kDisplayBlock units would fall between its halves.
        QTest::newRow("surrogate pair at the cut") << QString(TextPane::kDisplayBlock - 1, u'1') + QStringLiteral("\U0001D7D8") + QString(5, u'2');
    }
    void keepsEveryLineBreakAndCharacter()
    {
        QFETCH(QString, text);
        TextPane pane;
        pane.setExactText(text);
        QCOMPARE(pane.exactText(), text);
        pane.selectAll();
        QCOMPARE(copiedSelection(pane), text);
        // A block's length() counts its closing separator, hence the 1 taken off. However long the
        // given line, no block may hold more than kDisplayBlock characters.
        for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next())
            QVERIFY(block.length() - 1 <= TextPane::kDisplayBlock);
    }

    // A UTF-8 text goes to the display piece by piece; what falls across the end of a piece (a CR
    // LF, a list separator, a character of several bytes, a surrogate pair) is shown as within
    // the whole text, and the text comes back exactly.
    void utf8PiecesShowAsTheWholeText_data()
    {
        QTest::addColumn<QByteArray>("across");
        QTest::newRow("CR LF") << QByteArray("\r\n\r\n5");
        QTest::newRow("lone CR") << QByteArray("\r7\r");
        QTest::newRow("semicolons") << QByteArray(";;;;8;9");
        QTest::newRow("comma before a digit") << QByteArray("1,2,3");
        QTest::newRow("comma before a blank") << QByteArray("1, 2, 3");
        QTest::newRow("accents") << QByteArray("éèê€");
        QTest::newRow("surrogate pairs") << QByteArray("\xF0\x9D\x9F\x98\xF0\x9D\x9F\x99");
        // The literal is in two parts because a hexadecimal escape takes in all the hex digits
        // that follow: joined, the 1 would become part of the last escape.
        QTest::newRow("paragraph separator") << QByteArray("\xE2\x80\xA9" "1");
        // A lead byte without its continuation, then continuation bytes without a lead. The
        // expected result is what QString::fromStdString makes of the whole text, wherever a piece
        // ends.
        QTest::newRow("malformed bytes") << QByteArray("\xC3" "1\x80\x80\x80\x80" "2");
    }
    void utf8PiecesShowAsTheWholeText()
    {
        QFETCH(QByteArray, across);
        // Slides the sequence over the end of the first piece. At -6 six of its bytes still lie in
        // that piece, at -1 just one, so a CR is parted from its LF, and from 0 on it starts in
        // the next piece.
        for (int shift = -6; shift <= 2; ++shift) {
            const std::string text = std::string(TextPane::kUtf8Piece + shift, '7') + across.toStdString() + "90;1\r\nfin";
            TextPane whole;
            whole.setExactText(QString::fromStdString(text));
            TextPane pieces;
            pieces.setExactText(text);
            QVERIFY2(pieces.toPlainText() == whole.toPlainText(), qPrintable(QString::number(shift)));
            QVERIFY2(pieces.exactText() == QString::fromStdString(text), qPrintable(QString::number(shift)));
        }
    }

    void copiesPartialSelectionsExactly()
    {
        TextPane pane;
        // Ten characters more than two full display blocks, so the line is cut twice. The copy
        // must leave out both cuts, yet give back the CR LF on either side as given.
        const QString longLine = QString(TextPane::kDisplayBlock * 2 + 10, u'5');
        pane.setExactText(QStringLiteral("début\r\n") + longLine + QStringLiteral("\r\nfin"));
        QTextCursor cursor(pane.document());
        // From inside "début" across the CR LF and both display breaks to inside "fin".
        cursor.setPosition(2);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 1);
        pane.setTextCursor(cursor);
        QCOMPARE(copiedSelection(pane), QStringLiteral("but\r\n") + longLine + QStringLiteral("\r\nfi"));
    }

    // A list of numbers breaks only between its items, in the pane as in the scrolling view of a
    // box, while the copy and exactText() keep the list as given.
    void listsBreakBetweenTheirItems_data()
    {
        QTest::addColumn<QString>("text");
        // The multiples of 37 from 37 to 14800 have two to five digits, so the places where lines
        // can break are unevenly spaced.
        QStringList silhouettes;
        for (int n = 1; n <= 400; ++n)
            silhouettes << QString::number(n * 37);
        QTest::newRow("semicolons") << silhouettes.join(u';') + u';';
        QTest::newRow("commas without blanks") << QStringLiteral("1517841543307505039,3289582984443187032, 4498128791164624869,"
                                                                 "4929273885928088826;").repeated(12);
        QTest::newRow("commas and blanks") << silhouettes.join(QStringLiteral(", "));
        // A zero-width space lets a line break without showing. Those in the given text must come
        // back in the copy, and none may be added to it.
        QTest::newRow("a zero-width space of the text itself") << QStringLiteral("12;\u200B34;\u200B\u200B56,\u200B") + silhouettes.join(u',');
    }
    void listsBreakBetweenTheirItems()
    {
        QFETCH(QString, text);
        TextPane pane;
        // Narrow enough that the lists wrap. The line positions read below exist once the shown
        // pane has been laid out at this width.
        pane.resize(417, 153);
        pane.setExactText(text);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        QCOMPARE(pane.exactText(), text);
        pane.selectAll();
        QCOMPARE(copiedSelection(pane), text);
        int lines = 0;
        for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
            const QString shown = block.text();
            QTextLayout* layout = block.layout();
            // Starts at 1 because the first line of a block begins where the block does, not at a
            // wrap. In "37;74", a line starting at the first digit of 74 follows a semicolon and
            // passes, while one starting at its 4 has a 7 before it and fails.
            for (int i = 1; i < layout->lineCount(); ++i, ++lines) {
                const int start = layout->lineAt(i).textStart();
                // Where a line starts, the one before it ended after a separator, or a blank.
                QVERIFY2(!shown[start - 1].isDigit() || !shown[start].isDigit(),
                         qPrintable(shown.mid(start - 10, 20)));
            }
        }
        // Without enough wrapped lines the loop above would have checked next to nothing and still
        // passed.
        QVERIFY(lines > 3);
    }

    void normalTextsReadAsBefore()
    {
        // The plain text has a bare LF between lines, and the CR LF comes back through exactText()
        // alone.
        Selvane w(m_folder.path().toStdString());
        w.port().setPane("ligne 1\r\nligne 2");
        QCOMPARE(w.pane()->toPlainText(), QStringLiteral("ligne 1\nligne 2"));
        QCOMPARE(w.pane()->exactText(), QStringLiteral("ligne 1\r\nligne 2"));
        QVERIFY(w.pane()->isReadOnly());
    }

    void largestRecordInPaneAndBox()
    {
        const std::string record = cycleRecord(314024);
        QVERIFY(record.size() > 87'000'000);
        const QString expected = QString::fromStdString(record);
        Selvane w(m_folder.path().toStdString());
        w.show();

        w.port().setPane(record);
        TextPane* pane = w.pane();
        QVERIFY(pane->exactText() == expected);
        // Going to the end and painting at once makes the pane lay out its last lines. The cursor
        // must then be in view, and the last block must end with the record's closing bracket.
        pane->moveCursor(QTextCursor::End);
        pane->viewport()->repaint();
        QVERIFY(pane->viewport()->rect().contains(pane->cursorRect().center()));
        QVERIFY(pane->document()->lastBlock().text().endsWith(u')'));
        pane->selectAll();
        QVERIFY(copiedSelection(*pane) == expected);
        // Setting an empty text must leave nothing of the large one behind.
        w.port().setPane(std::string());
        QVERIFY(pane->exactText().isEmpty());

        BoxAnswerer boxes;
        bool areaExact = false;
        // Queued before show(), which holds this function until the box is answered, so it runs
        // inside the box's own event loop. A failing QVERIFY leaves just the lambda, which is why
        // areaExact starts false and is checked again afterwards.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            auto* area = box->findChild<TextPane*>(QStringLiteral("velorin_msgbox_text"));
            QVERIFY(area);
            areaExact = area->exactText() == expected;
            const QRect screen = box->screen()->availableGeometry();
            QVERIFY(box->width() <= screen.width() && box->height() <= screen.height());
        });
        w.port().show({"cycle", record, velorin::Buttons::Ok});
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.shown()[0].text == expected);
        QVERIFY(areaExact);
    }
};

VELORIN_WINDOW_TEST_MAIN(HugeTextTest)
#include "test_hugetext.moc"
