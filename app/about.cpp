#include "about.h"

#include <QColor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "busycursor.h"
#include "commandrunner.h"
#include "reference/abouttexts.h"
#include "wrapbutton.h"

namespace {

constexpr int kClientWidth = 4680;
constexpr int kClientHeight = 4050;

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QRect pixels(int left, int top, int width, int height)
{
    constexpr int t = About::kTwipsPerPixel;
    return {left / t, top / t, width / t, height / t};
}

QLabel* label(QWidget* parent, const char* name, QRect place)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    l->setGeometry(place);
    return l;
}

// A horizontal line from x1 to x2 at y, in twips.
void line(QWidget* parent, const char* name, int x1, int x2, int y)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Plain);
    frame->setGeometry(pixels(x1, y, x2 - x1, About::kTwipsPerPixel));
}

// The two large labels are of 13.5 points at the 96 dpi of the layout in twips: as everywhere in
// the window, a fixed pixel size, so that a desktop of another font DPI keeps text and layout
// together.
constexpr double kLabelPoints = 13.5;
constexpr int kLabelPixels = static_cast<int>(kLabelPoints * 96 / 72 + 0.5);

QFont sized(QFont font, bool bold)
{
    font.setPixelSize(kLabelPixels);
    font.setBold(bold);
    return font;
}

QPushButton* webButton(QWidget* parent, const char* name, std::string_view caption, QRect place)
{
    auto* button = new WrapButton(text(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setFlatColour(QColor(255, 0, 255));
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setGeometry(place);
    return button;
}

} // namespace

About::About(PageOpener openPage, QWidget* parent) : QDialog(parent), m_openPage(std::move(openPage))
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(text(velorin::kAboutTitle));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel);
    buildControls();
}

void About::buildControls()
{
    m_heading = label(this, "lblHeading", pixels(0, 240, 4695, 855));
    m_heading->setFont(sized(font(), false));
    m_application = label(this, "lblApplication", pixels(120, 960, 4695, 735));
    m_application->setFont(sized(font(), true));
    line(this, "Line1", 480, 3960, 1680);
    m_copyright = label(this, "lblCopyright", pixels(120, 1920, 4695, 615));
    line(this, "Line2", 480, 3960, 2400);

    QPushButton* selvane = webButton(this, "Command1", velorin::kAboutSelvaneLink, pixels(120, 2640, 3015, 615));
    auto* close = new QPushButton(text(velorin::kAboutClose), this);
    close->setObjectName(QStringLiteral("cmdOK"));
    QFont bold = close->font();
    bold.setBold(true);
    close->setFont(bold);
    close->setDefault(true);
    close->setGeometry(pixels(3240, 2640, 1095, 495));
    QPushButton* systDyn = webButton(this, "Command2", velorin::kAboutSystDynLink, pixels(120, 3360, 4455, 495));

    setTabOrder(m_heading, m_application);
    setTabOrder(m_application, m_copyright);
    setTabOrder(m_copyright, close);
    setTabOrder(close, selvane);
    setTabOrder(selvane, systDyn);

    // The buttons' commands run as those of the main window do; their boxes belong to the box.
    connect(close, &QPushButton::clicked, this, [this, close] { runCommand(this, close->text(), [this] { accept(); }); });
    connect(selvane, &QPushButton::clicked, this, [this, selvane] {
        runCommand(this, selvane->text(), [this] { m_openPage(this, velorin::WebPage::Selvane); });
    });
    connect(systDyn, &QPushButton::clicked, this, [this, systDyn] {
        runCommand(this, systDyn->text(), [this] { m_openPage(this, velorin::WebPage::SystDyn); });
    });
}

void About::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    centreOnScreen();
    m_application->setText(text(velorin::kApplicationPlaceholder));
    m_heading->setText(text(velorin::kHeadingPlaceholder));
    m_copyright->setText(text(velorin::kCopyrightPlaceholder));
}

void About::centreOnScreen()
{
    const QWidget* owner = parentWidget();
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    constexpr int t = kTwipsPerPixel;
    const auto left = velorin::centredEdge(double(area.width()) * t, double(width()) * t);
    const auto top = velorin::centredEdge(double(area.height()) * t, double(height()) * t);
    move(area.x() + static_cast<int>(left / t), area.y() + static_cast<int>(top / t));
}

void About::Display()
{
    ensureLoaded();
    // "Fermer" is the first control of the tab order that takes the focus; give it the focus now
    // rather than when the platform gets round to activating the box.
    if (auto* close = findChild<QWidget*>(QStringLiteral("cmdOK")))
        close->setFocus(Qt::OtherFocusReason);
    // The box waits for the user, as a message box does: no busy cursor over it.
    const BusyCursor waiting(BusyCursor::While::WaitingForUser);
    exec();
}

void About::Application(std::string_view value)
{
    ensureLoaded();
    m_application->setText(text(value));
}

void About::Heading(std::string_view value)
{
    ensureLoaded();
    m_heading->setText(text(value));
}

void About::Copyright(std::string_view value)
{
    ensureLoaded();
    m_copyright->setText(text(velorin::copyrightText(value)));
}

void About::done(int result)
{
    QDialog::done(result);
    m_loaded = false;
}
