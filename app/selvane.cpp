#include "selvane.h"

#include <limits>

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>

#include "common/datafile.h"
#include "common/texts.h"
#include "fieldedit.h"
#include "textpane.h"
#include "wrapbutton.h"

namespace {

enum class Kind { Field, Button, Label, Pane };
enum class Colour { Plain, Yellow, Mauve };

struct ControlLayout {
    const char* name;
    Kind kind;
    const char* caption;
    Colour colour;
    int left, top, width, height; // twips
};

// In the order of the tab index.
constexpr ControlLayout kControls[] = {
    {"entier", Kind::Field, "", Colour::Plain, 120, 240, 6615, 615},
    {"Quitter", Kind::Button, "&Quitter", Colour::Plain, 5760, 7080, 855, 495},
    {"Principe", Kind::Button, "&PRINCIPE (détails sur la page théorique)", Colour::Plain, 120, 1440, 1455, 675},
    {"Label1", Kind::Label, "Nombre p initial choisi:", Colour::Plain, 120, 0, 3015, 495},
    {"Label2", Kind::Label, "Puissance k:", Colour::Plain, 840, 960, 1215, 495},
    {"ordrek", Kind::Field, "", Colour::Plain, 2040, 960, 1095, 375},
    {"Command2", Kind::Button, "100  itérés  de:", Colour::Yellow, 120, 3240, 2055, 615},
    {"elem", Kind::Field, "", Colour::Plain, 2280, 3480, 4575, 375},
    {"Command3", Kind::Button, "Recherche de CYCLES  (100.000 itérations)", Colour::Yellow, 3840, 1680, 2775, 495},
    {"Command4", Kind::Button, "Recherche de CYCLES  (1.000.000 itérations)", Colour::Yellow, 3840, 2160, 2775, 495},
    {"Command6", Kind::Button, "Itération de p (1000)", Colour::Yellow, 5040, 840, 1695, 495},
    {"Command7", Kind::Button, "50  itérés de:", Colour::Yellow, 120, 2880, 2055, 495},
    {"RichTextBox1", Kind::Pane, "", Colour::Plain, 600, 3960, 6255, 2295},
    {"Command5", Kind::Button, "Recherche des POINTS FIXES  (si k chiffres, nombres narcissiques parfaits)", Colour::Yellow, 3600, 2640, 3255, 735},
    {"Command8", Kind::Button, "Nombre de chiffres de p ", Colour::Plain, 4800, 0, 2055, 255},
    {"Command10", Kind::Button, "Transformé de p", Colour::Yellow, 3360, 0, 1455, 255},
    {"Command13", Kind::Button, "Liste des silhouettes de 1 à 9999", Colour::Plain, 3240, 840, 1695, 495},
    {"Command9", Kind::Button, "Liste des nombres narcissiques parfaits d'ordre k  ", Colour::Plain, 480, 6600, 4095, 495},
    {"Command11", Kind::Button, "Nombre de silhouettes à  k chiffres", Colour::Plain, 2040, 2280, 1455, 615},
    {"Command12", Kind::Button, "Tous les nombres narcissiques parfaits (k=1 à k=39)", Colour::Plain, 480, 7080, 4095, 495},
    {"Command14", Kind::Button, "Date et Heure", Colour::Plain, 5760, 6360, 1215, 615},
    {"Command15", Kind::Button, "Silhouette de p", Colour::Plain, 1920, 1800, 1695, 375},
    {"Command16", Kind::Button, "Vers la page théorique sur les transformations selvanes", Colour::Mauve, 1680, 1320, 5055, 375},
    {"Command17", Kind::Button, "Vers le site KALDOR", Colour::Mauve, 4680, 6600, 855, 735},
    {"Command18", Kind::Button, "Vers la page des systèmes dynamiques", Colour::Mauve, 0, 2160, 1935, 735},
    {"Command1", Kind::Button, "Vider la fenêtre d'édition", Colour::Plain, 480, 6360, 4095, 255},
};

constexpr int kClientWidth = 7215;
constexpr int kClientHeight = 7725;

QRect pixels(const ControlLayout& control)
{
    constexpr int t = Selvane::kTwipsPerPixel;
    return {control.left / t, control.top / t, control.width / t, control.height / t};
}

QColor colourOf(Colour colour)
{
    return colour == Colour::Yellow ? QColor(255, 255, 0) : QColor(128, 128, 255);
}

} // namespace

Selvane::Selvane(std::filesystem::path appFolder, QWidget* parent)
    : QMainWindow(parent), m_appFolder(std::move(appFolder)), m_dataFileLimit(velorin::kMaxDataFileBytes)
{
    setObjectName(QStringLiteral("Selvane"));
    setWindowTitle(QString::fromUtf8(velorin::kCaption.data(), static_cast<qsizetype>(velorin::kCaption.size())));
    buildControls();
    buildMenu();
    m_port = std::make_unique<WindowPort>(this, m_entier, m_ordrek, m_elem, m_pane);
    wireWindowCommands();
    wireArithCommands();
    wireIterationCommands();
    wireCycleCommands();
    wireDigitCommands();
    wireFixedPointCommands();
    wireReferenceCommands();

    // The window's load event: the defaults, in this order.
    m_ordrek->setText(QStringLiteral("3"));
    m_elem->setText(QStringLiteral("17"));
    m_entier->setText(QStringLiteral("789"));
    m_entier->setFocus();
}

Selvane::~Selvane() = default;

void Selvane::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel);
    setCentralWidget(client);

    QWidget* previous = nullptr;
    for (const ControlLayout& control : kControls) {
        QWidget* widget = nullptr;
        const QString caption = QString::fromUtf8(control.caption);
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
            pane->setTabChangesFocus(true);
            pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
            widget = pane;
            m_pane = pane;
            break;
        }
        }
        widget->setObjectName(QString::fromLatin1(control.name));
        widget->setGeometry(pixels(control));
        if (widget->focusPolicy() != Qt::NoFocus) {
            if (previous)
                setTabOrder(previous, widget);
            previous = widget;
        }
    }
    m_entier = client->findChild<QLineEdit*>(QStringLiteral("entier"));
    m_ordrek = client->findChild<QLineEdit*>(QStringLiteral("ordrek"));
    m_elem = client->findChild<QLineEdit*>(QStringLiteral("elem"));
    connect(m_ordrek, &QLineEdit::textChanged, this, &Selvane::ordrekChanged);
}

void Selvane::buildMenu()
{
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&?"));
    menu->setObjectName(QStringLiteral("mnuAide"));
    const struct {
        const char* name;
        const char* caption;
    } entries[] = {
        {"mnuApropos", "&A propos"},
        {"mnuInfo", "&Information"},
        {"mnuHtml", "&Fichier web mode d'emploi"},
    };
    for (const auto& entry : entries) {
        QAction* action = menu->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QString::fromLatin1(entry.name));
    }
    // The client area keeps its size; the menu bar comes on top of it.
    setFixedSize(kClientWidth / kTwipsPerPixel, kClientHeight / kTwipsPerPixel + menuBar()->sizeHint().height());
}

QPushButton* Selvane::button(const char* name) const
{
    return centralWidget()->findChild<QPushButton*>(QString::fromLatin1(name));
}

QAction* Selvane::action(const char* name) const
{
    return findChild<QAction*>(QString::fromLatin1(name));
}

void Selvane::wireWindowCommands()
{
    onClick("Quitter", [this](velorin::Window&) { close(); });
    onClick("Command1", [](velorin::Window& w) { w.setPane(std::string()); });
}
