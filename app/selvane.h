#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <QMainWindow>

#include "common/appfolders.h"
#include "windowport.h"

class About;
class QLineEdit;
class TextPane;

// The main window: three fields, the output pane, one button per command and the menu "&?".
// Every control carries its name as objectName. The handlers are thin: each hands the window
// to the core command behind its control.
class Selvane : public QMainWindow {
    Q_OBJECT
public:
    // folders says where the data files are read and the result files written, as
    // chooseAppFolders gives them to the program. A single folder, as the tests give it, is both.
    // An empty folder was not found: the commands then refuse its files in a box.
    explicit Selvane(velorin::AppFolders folders, QWidget* parent = nullptr);
    explicit Selvane(std::filesystem::path appFolder, QWidget* parent = nullptr);
    ~Selvane() override;

    const velorin::AppFolders& folders() const { return m_folders; }
    WindowPort& port() { return *m_port; }
    // The output pane RichTextBox1; its exactText() is the text last given to it.
    TextPane* pane() const { return m_pane; }
    void setClock(WindowPort::Clock clock) { m_port->setClock(std::move(clock)); }
    // How much of a data file the commands show at most (the core's kMaxDataFileBytes unless a
    // test sets a smaller one).
    void setDataFileLimit(std::uintmax_t bytes) { m_dataFileLimit = bytes; }
    // "&A propos": the About box, made on first use, filled and shown.
    void showAbout();

    // Twips of the original layout per logical pixel.
    static constexpr int kTwipsPerPixel = 15;

private slots:
    // Editing the power does nothing by itself: a new k takes effect when a command reads it.
    void ordrekChanged() {}

private:
    void buildControls();
    void buildMenu();
    // Connects every button and menu entry to its row of the command table (commands.cpp); each
    // runs through runCommand, under the control's caption.
    void wireCommands();

    velorin::AppFolders m_folders;
    std::uintmax_t m_dataFileLimit;
    QLineEdit* m_entier = nullptr;
    QLineEdit* m_ordrek = nullptr;
    QLineEdit* m_elem = nullptr;
    TextPane* m_pane = nullptr;
    std::unique_ptr<WindowPort> m_port;
    About* m_about = nullptr; // created on first use, a child of the window
    // The fixed-point list of the last search, kept from one search to the next.
    std::string m_listePfixe;
};
