/*
 * Builds the main window from two tables, the control layout here and the command table, and
 * connects each button and menu entry to its command. The constructor makes the controls first,
 * then the menu, then the port over the fields and the pane, and last the connections, which look
 * the controls up by object name. A click passes through runCommand to the command's own function,
 * which gets a context made for that run and the window's port. The About box stands apart: it is
 * made on first use and opens web pages through a port of its own.
 */
#include "selvane.h"

#include <limits>
#include <string_view>

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "about.h"
#include "commandrunner.h"
#include "commands.h"
#include "common/datafile.h"
#include "common/texts.h"
#include "desktopbrowser.h"
#include "reference/abouttexts.h"
#include "reference/weblinks.h"
#include "fieldedit.h"
#include "textpane.h"
#include "websetting.h"
#include "wrapbutton.h"

namespace {

enum class Kind { Field, Button, Label, Pane };
// Only buttons use their colour; buildControls ignores it for the other kinds.
enum class Colour { Plain, Yellow, Mauve };

// One row per control. The name becomes the widget's objectName, and for a button it is also the
// key to its row in the command table, so the two tables must agree on it.
struct ControlLayout {
    const char* name;
    Kind kind;
    const char* caption; // a label's text; a button's caption is in the command table
    Colour colour;
    int left, top, width, height; // twips
};

// In the order of the tab index.
constexpr ControlLayout kControls[] = {
    {"entier", Kind::Field, "", Colour::Plain, 120, 240, 6615, 615},
    {"Quitter", Kind::Button, nullptr, Colour::Plain, 5760, 7080, 855, 495},
    {"Principe", Kind::Button, nullptr, Colour::Plain, 120, 1440, 1455, 675},
    {"Label1", Kind::Label, "Nombre p initial choisi:", Colour::Plain, 120, 0, 3015, 495},
    {"Label2", Kind::Label, "Puissance k:", Colour::Plain, 840, 960, 1215, 495},
    {"ordrek", Kind::Field, "", Colour::Plain, 2040, 960, 1095, 375},
    {"Command2", Kind::Button, nullptr, Colour::Yellow, 120, 3240, 2055, 615},
    {"elem", Kind::Field, "", Colour::Plain, 2280, 3480, 4575, 375},
    {"Command3", Kind::Button, nullptr, Colour::Yellow, 3840, 1680, 2775, 495},
    {"Command4", Kind::Button, nullptr, Colour::Yellow, 3840, 2160, 2775, 495},
    {"Command6", Kind::Button, nullptr, Colour::Yellow, 5040, 840, 1695, 495},
    {"Command7", Kind::Button, nullptr, Colour::Yellow, 120, 2880, 2055, 495},
    {"RichTextBox1", Kind::Pane, "", Colour::Plain, 600, 3960, 6255, 2295},
    {"Command5", Kind::Button, nullptr, Colour::Yellow, 3600, 2640, 3255, 735},
    {"Command8", Kind::Button, nullptr, Colour::Plain, 4800, 0, 2055, 255},
    {"Command10", Kind::Button, nullptr, Colour::Yellow, 3360, 0, 1455, 255},
    {"Command13", Kind::Button, nullptr, Colour::Plain, 3240, 840, 1695, 495},
    {"Command9", Kind::Button, nullptr, Colour::Plain, 480, 6600, 4095, 495},
    {"Command11", Kind::Button, nullptr, Colour::Plain, 2040, 2280, 1455, 615},
    {"Command12", Kind::Button, nullptr, Colour::Plain, 480, 7080, 4095, 495},
    {"Command14", Kind::Button, nullptr, Colour::Plain, 5760, 6360, 1215, 615},
    {"Command15", Kind::Button, nullptr, Colour::Plain, 1920, 1800, 1695, 375},
    {"Command16", Kind::Button, nullptr, Colour::Mauve, 1680, 1320, 5055, 375},
    {"Command17", Kind::Button, nullptr, Colour::Mauve, 4680, 6600, 855, 735},
    {"Command18", Kind::Button, nullptr, Colour::Mauve, 0, 2160, 1935, 735},
    {"Command1", Kind::Button, nullptr, Colour::Plain, 480, 6360, 4095, 255},
};

constexpr int kClientWidth = 7215;
constexpr int kClientHeight = 7725;

// The division is between integers and would drop a remainder; the rows above are all multiples of
// 15. The field entier, at 120, 240 and 6615 by 615 twips, comes to 8, 16 and 441 by 41 pixels.
QRect pixels(const ControlLayout& control)
{
    constexpr int t = Selvane::kTwipsPerPixel;
    return {control.left / t, control.top / t, control.width / t, control.height / t};
}

// For coloured buttons only: Plain would come out as mauve, so the caller tests for it first.
QColor colourOf(Colour colour)
{
    return colour == Colour::Yellow ? QColor(255, 255, 0) : QColor(128, 128, 255);
}

} // namespace

Selvane::Selvane(std::filesystem::path appFolder, QWidget* parent)
    : Selvane(velorin::AppFolders{appFolder, velorin::ResultFolder(appFolder)}, parent)
{
}

Selvane::Selvane(velorin::AppFolders folders, QWidget* parent)
    : QMainWindow(parent), m_folders(std::move(folders)), m_dataFileLimit(velorin::kMaxDataFileBytes)
{
    setObjectName(QStringLiteral("Selvane"));
    setWindowTitle(QString::fromUtf8(velorin::kCaption.data(), static_cast<qsizetype>(velorin::kCaption.size())));
    // The port is given the pointers that buildControls sets, and wireCommands finds the buttons
    // and actions that the two build steps have named, so both must run before them.
    buildControls();
    buildMenu();
    m_port = std::make_unique<WindowPort>(this, m_entier, m_ordrek, m_elem, m_pane);
    wireCommands();

    // The window's load event: the defaults, in this order.
    m_ordrek->setText(QStringLiteral("3"));
    m_elem->setText(QStringLiteral("17"));
    m_entier->setText(QStringLiteral("789"));
    m_entier->setFocus();
}

// The port goes before the widgets it points to: members are destroyed first, and the child
// widgets only with the QWidget base.
Selvane::~Selvane() = default;

void Selvane::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // 7215 by 7725 twips, which is 481 by 515 pixels.
    client->setFixedSize(kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel);
    setCentralWidget(client);

    QWidget* previous = nullptr;
    for (const ControlLayout& control : kControls) {
        QWidget* widget = nullptr;
        // A button must have a command of the same name, since the result of the lookup is used at
        // once.
        const QString caption = QString::fromUtf8(
            control.kind == Kind::Button ? findWindowCommand(control.name)->caption : control.caption);
        switch (control.kind) {
        case Kind::Field: {
            auto* field = new FieldEdit(client);
            // Iterates may have tens of thousands of digits; QLineEdit would cut them at 32767.
            field->setMaxLength(std::numeric_limits<int>::max());
            widget = field;
            break;
        }
        case Kind::Button: {
            auto* button = new WrapButton(caption, client);
            button->setAutoDefault(false);
            if (control.colour != Colour::Plain)
                button->setFlatColour(colourOf(control.colour));
            widget = button;
            break;
        }
        case Kind::Label: {
            auto* label = new QLabel(caption, client);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            widget = label;
            break;
        }
        case Kind::Pane: {
            auto* pane = new TextPane(client);
            // Tab moves on to the next control, so that the pane does not interrupt the tab chain
            // built below.
            pane->setTabChangesFocus(true);
            pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            widget = pane;
            m_pane = pane;
            break;
        }
        }
        widget->setObjectName(QString::fromLatin1(control.name));
        widget->setGeometry(pixels(control));
        // Labels take no focus and are left out of the chain, which links each remaining control
        // to the one before it in the table: entier, Quitter, Principe, then ordrek, past the two
        // labels.
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previous)
                setTabOrder(previous, widget);
            previous = widget;
        }
    }
    // These lookups depend on the object names given in the loop, so renaming a field's row means
    // changing its name here too.
    m_entier = client->findChild<QLineEdit*>(QStringLiteral("entier"));
    m_ordrek = client->findChild<QLineEdit*>(QStringLiteral("ordrek"));
    m_elem = client->findChild<QLineEdit*>(QStringLiteral("elem"));
    connect(m_ordrek, &QLineEdit::textChanged, this, &Selvane::ordrekChanged);
}

void Selvane::buildMenu()
{
    for (const WindowMenu& bar : windowMenus()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(bar.caption));
        menu->setObjectName(QString::fromLatin1(bar.name));
        for (const WindowCommand& entry : windowCommands()) {
            // The kind is tested first, so that the menu name is read only for menu entries. The
            // string_view makes the comparison one of text, not of addresses.
            if (entry.control != WindowCommand::Control::MenuEntry || std::string_view(entry.menu) != bar.name)
                continue;
            QAction* action = menu->addAction(QString::fromUtf8(entry.caption));
            action->setObjectName(QString::fromLatin1(entry.name));
        }
    }
    // The client area keeps its size; the menu bar comes on top of it.
    setFixedSize(kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel + menuBar()->sizeHint().height());
}

void Selvane::wireCommands()
{
    for (const WindowCommand& command : windowCommands()) {
        const QString name = QString::fromLatin1(command.name);
        // The closure keeps a reference to the table's row, not a copy, so the command table must
        // stay in place as long as the window can be clicked.
        const auto run = [this, &command](const QString& caption) {
            runCommand(this, caption, [&] {
                // The context is made at each click, so a limit set through setDataFileLimit after
                // construction applies from the next command on.
                CommandContext context{*this, m_folders, m_dataFileLimit, m_listePfixe};
                command.run(context, *m_port);
            });
        };
        if (command.control == WindowCommand::Control::Button) {
            auto* control = centralWidget()->findChild<QPushButton*>(name);
            // The caption is read at the click, so a button whose text has changed since runs
            // under its present one.
            connect(control, &QPushButton::clicked, this, [control, run] { run(control->text()); });
        } else {
            // Actions belong to the menus, outside the central widget, so the search starts from
            // the window itself.
            auto* control = findChild<QAction*>(name);
            connect(control, &QAction::triggered, this, [control, run] { run(control->text()); });
        }
    }
}

void Selvane::showAbout()
{
    // Later calls reuse the same box, which is a child of the window and is destroyed with it.
    if (!m_about) {
        // The box's own boxes belong to it, so that they come on top of it.
        m_about = new About(
            [this](QWidget* owner, velorin::WebPage page) {
                // This port lives for one page request. It has the box's widget as its owner but
                // works on the main window's fields and pane. The base setting is read anew for
                // each page.
                WindowPort port(owner, m_entier, m_ordrek, m_elem, m_pane);
                DesktopBrowser browser;
                velorin::ouvrirPage(port, browser, webBaseSetting(), page);
            },
            this);
    }
    // The texts are set at each call, before the box is displayed, and not only when it is made.
    m_about->Application(velorin::kAboutApplication);
    m_about->Heading(velorin::kAboutHeading);
    m_about->Copyright(velorin::kAboutAuthorship);
    m_about->Display();
}
