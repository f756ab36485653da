#include "messagebox.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QShowEvent>

#include "boxtextfit.h"
#include "busycursor.h"
#include "textpane.h"

namespace {

// Beside its title, a title bar holds the window's icon and buttons and the frame's borders.
constexpr int kTitleBarExtra = 120;

// A title holds a field's text (the power title), of any length. Its first characters are enough
// to know whether it is wider than the screen; measuring millions of them takes seconds.
constexpr qsizetype kMeasuredTitleLength = 2000;

bool isLongTitle(const QString& title)
{
    return title.size() > kMeasuredTitleLength;
}

// The exact text of a label's selection: the label's document counts CR LF as one position.
QString exactSelection(const QString& text, int from, int length)
{
    qsizetype start = -1;
    int position = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (position == from && start < 0)
            start = i;
        if (position == from + length)
            return text.mid(start, i - start);
        if (i < text.size() && text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        ++position;
    }
    return start < 0 ? QString() : text.mid(start);
}

// A QMessageBox that shows its text in a display of its own and sizes itself: QMessageBox keeps
// its boxes within 1000 pixels and wraps a long number anywhere or cuts it, and sizes a short box
// to its text, so that the window manager elides the title. The box's own label keeps the exact
// text, so that text() returns it, but stays hidden.
class MessageBox : public QMessageBox {
public:
    MessageBox(QWidget* parent, const velorin::Message& message);

    velorin::Answer answer(int result) const;

protected:
    // The keys that scroll the scrolling view while a button has the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // QMessageBox fixes its size at each of these; the box's own size follows it.
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void addButtons();
    void placeText();
    void fixSize();
    void copyText();

    velorin::Buttons m_buttons;
    QScreen* m_screen = nullptr;
    QMargins m_frame;           // the window manager's frame, as around the main window
    QLabel* m_label = nullptr;  // the display: this label, or else
    TextPane* m_area = nullptr; // the scrolling view
};

MessageBox::MessageBox(QWidget* parent, const velorin::Message& message)
    : QMessageBox(parent), m_buttons(message.buttons)
{
    setIcon(QMessageBox::NoIcon);
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setWindowTitle(message.title.empty() ? QString::fromLatin1(kApplicationName) : QString::fromStdString(message.title));
    setText(QString::fromStdString(message.text));
    addButtons();
    const QWidget* top = parent ? parent->window() : nullptr;
    m_screen = top && top->screen() ? top->screen() : screen();
    if (top && top->isVisible()) {
        const QRect outer = top->frameGeometry();
        const QRect inner = top->geometry();
        m_frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                           outer.bottom() - inner.bottom());
    }
    placeText();
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, [this] { copyText(); });
}

void MessageBox::addButtons()
{
    if (m_buttons == velorin::Buttons::YesNo) {
        setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // O and N answer, as do Alt+O and Alt+N; Enter keeps Oui and Escape Non.
        button(QMessageBox::Yes)->setText(QStringLiteral("&Oui"));
        button(QMessageBox::No)->setText(QStringLiteral("&Non"));
        setDefaultButton(QMessageBox::Yes);
        setEscapeButton(QMessageBox::No);
    } else {
        setStandardButtons(QMessageBox::Ok);
        setDefaultButton(QMessageBox::Ok);
    }
}

velorin::Answer MessageBox::answer(int result) const
{
    if (m_buttons == velorin::Buttons::YesNo)
        return result == QMessageBox::Yes ? velorin::Answer::Yes : velorin::Answer::No;
    return velorin::Answer::Ok;
}

void MessageBox::placeText()
{
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(layout());
    const int index = grid && label ? grid->indexOf(label) : -1;
    if (index < 0)
        return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    label->hide();

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("velorin_msgbox_label"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setWordWrap(true);
    grid->addWidget(m_label, row, column, rowSpan, columnSpan);

    // What the box adds around its text, measured on its own layout with a text of a known size.
    m_label->setFixedSize(4000, 4000);
    grid->activate();
    const QSize chrome = grid->totalMinimumSize() - QSize(4000, 4000);
    m_label->setMinimumSize(0, 0);
    m_label->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    const QSize screen = m_screen ? m_screen->availableGeometry().size() : QSize(800, 600);
    const int widest = screen.width() - m_frame.left() - m_frame.right() - chrome.width();
    const int tallest = screen.height() - m_frame.top() - m_frame.bottom() - chrome.height();
    const QString shown = text();
    const BoxTextFit fit = fitBoxText(shown, m_label->font(), qMin(screen.width() / 2, 500), widest, tallest);
    if (!fit.scrolling) {
        m_label->setText(shown);
        m_label->setMinimumWidth(fit.width);
        return;
    }
    // The scrolling view lays out only what it shows and selects and copies the exact text.
    delete m_label;
    m_label = nullptr;
    m_area = new TextPane(this);
    m_area->setObjectName(QStringLiteral("velorin_msgbox_text"));
    m_area->setExactText(shown);
    const int width = qMin(640, screen.width() * 3 / 4);
    int height = qMin(420, screen.height() * 3 / 5);
    // A question that shows one long iterate needs a few lines, not the whole area.
    if (shown.size() <= kMeasuredTextLength)
        height = qMin(height, m_area->heightForText(width));
    m_area->setMinimumSize(width, height);
    grid->addWidget(m_area, row, column, rowSpan, columnSpan);
    // The buttons keep the focus, so that Enter and Escape answer at once; the keys that move
    // through a text scroll the view from them.
    for (QAbstractButton* answer : buttons())
        answer->installEventFilter(this);
}

bool MessageBox::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_area || event->type() != QEvent::KeyPress)
        return QMessageBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ControlModifier))
        return QMessageBox::eventFilter(watched, event);
    QScrollBar* vertical = m_area->verticalScrollBar();
    QScrollBar* horizontal = m_area->horizontalScrollBar();
    switch (key->key()) {
    case Qt::Key_PageDown:
        vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return true;
    case Qt::Key_PageUp:
        vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
        return true;
    case Qt::Key_Down:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Up:
        vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Left:
        horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Home:
        vertical->triggerAction(QAbstractSlider::SliderToMinimum);
        horizontal->triggerAction(QAbstractSlider::SliderToMinimum);
        return true;
    case Qt::Key_End:
        vertical->triggerAction(QAbstractSlider::SliderToMaximum);
        return true;
    default:
        return QMessageBox::eventFilter(watched, event);
    }
}

void MessageBox::fixSize()
{
    QLayout* grid = layout();
    if (!grid || !m_screen)
        return;
    const QRect screen = m_screen->availableGeometry();
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(windowTitle().left(kMeasuredTitleLength)) + kTitleBarExtra;
    const int widest = screen.width() - m_frame.left() - m_frame.right();
    grid->activate();
    const int width = qMin(qMax(grid->totalMinimumSize().width(), titleWidth), widest);
    const int height = grid->hasHeightForWidth() ? grid->totalHeightForWidth(width) : grid->totalMinimumSize().height();
    setFixedSize(width, height);
}

bool MessageBox::event(QEvent* event)
{
    // QMessageBox sizes itself at a layout request, measuring its whole title; fixSize does it
    // here, with the title's first characters only.
    const bool handled = event->type() == QEvent::LayoutRequest && isLongTitle(windowTitle()) ? QDialog::event(event)
                                                                                              : QMessageBox::event(event);
    if (event->type() == QEvent::LayoutRequest)
        fixSize();
    return handled;
}

void MessageBox::showEvent(QShowEvent* event)
{
    if (isLongTitle(windowTitle())) {
        // What QMessageBox does when it is shown, but its sizing: the buttons are all there, and
        // the escape button is the one the box answers with.
        if (!escapeButton())
            setEscapeButton(defaultButton());
        QAccessibleEvent alert(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
        QDialog::showEvent(event);
    } else {
        QMessageBox::showEvent(event);
    }
    fixSize();
    // QDialog centred the box over its parent at the size QMessageBox gave it.
    if (!event->spontaneous())
        adjustPosition(parentWidget());
}

void MessageBox::changeEvent(QEvent* event)
{
    QMessageBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fixSize();
}

void MessageBox::copyText()
{
    if (m_area && m_area->textCursor().hasSelection()) {
        m_area->copy();
        return;
    }
    const QString exact = m_label && m_label->hasSelectedText()
                            ? exactSelection(text(), m_label->selectionStart(), int(m_label->selectedText().size()))
                            : text();
    QApplication::clipboard()->setText(exact);
}

} // namespace

velorin::Answer showMessage(QWidget* parent, const velorin::Message& message)
{
    MessageBox box(parent, message);
    int result = 0;
    {
        // Built while the busy cursor still shows (a long text takes a moment), shown without it.
        const BusyCursor waiting(BusyCursor::While::WaitingForUser);
        result = box.exec();
    }
    // The command goes on without returning to the event loop: the window that the box covered
    // is painted again now, so that the box does not seem to stay while the command computes.
    if (parent)
        parent->window()->repaint();
    return box.answer(result);
}
