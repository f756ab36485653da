#include "messagebox.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "textpane.h"

namespace {

// Beyond this a label would outgrow the screen: the text goes into a scrolling area instead. A
// long line is wrapped by the box at about 80 characters, so it counts for the lines it will take.
bool needsScrolling(const QString& text)
{
    constexpr int kMaxDisplayLines = 30;
    constexpr int kWrapWidth = 80;
    int displayLines = 0;
    int lineLength = 0;
    const auto endLine = [&] {
        displayLines += 1 + lineLength / kWrapWidth;
        lineLength = 0;
    };
    for (const QChar c : text) {
        if (c == u'\n') {
            endLine();
            if (displayLines > kMaxDisplayLines)
                return true;
        } else if (++lineLength / kWrapWidth > kMaxDisplayLines) {
            return true;
        }
    }
    endLine();
    return displayLines > kMaxDisplayLines;
}

// Puts a read-only, scrolling copy of the text where QMessageBox has its label. The label keeps
// the exact text, so QMessageBox::text() still returns it, but stays hidden and without text
// interaction: a label lays its text out whole, which for a record of millions of characters
// would freeze the window, and the pane shows, selects and copies it instead.
void showInScrollingArea(QMessageBox& box, const QString& text, QWidget* parent)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!label || !grid)
        return;
    const int index = grid->indexOf(label);
    if (index < 0)
        return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    auto* area = new TextPane(&box);
    area->setObjectName(QStringLiteral("velorin_msgbox_text"));
    area->setExactText(text);
    QScreen* screen = parent && parent->screen() ? parent->screen() : box.screen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(800, 600);
    area->setMinimumSize(qMin(640, available.width() * 3 / 4), qMin(420, available.height() * 3 / 5));
    label->hide();
    grid->addWidget(area, row, column, rowSpan, columnSpan);
}

} // namespace

velorin::Answer showMessage(QWidget* parent, const velorin::Message& message)
{
    const QString text = QString::fromStdString(message.text);
    QMessageBox box(parent);
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(message.title.empty() ? QString::fromLatin1(kApplicationName)
                                             : QString::fromStdString(message.title));
    box.setText(text);
    const bool scrolling = needsScrolling(text);
    if (!scrolling)
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (message.buttons == velorin::Buttons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Non"));
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    if (scrolling)
        showInScrollingArea(box, text, parent);
    const int result = box.exec();
    if (message.buttons == velorin::Buttons::YesNo)
        return result == QMessageBox::Yes ? velorin::Answer::Yes : velorin::Answer::No;
    return velorin::Answer::Ok;
}
