#pragma once

#include <functional>
#include <string_view>

#include <QDialog>

#include "reference/weblinks.h"

class QLabel;
class QPushButton;

// The About box. Loaded by the first write to one of its labels (or by Display) after each
// close: the load centres it on the screen and puts the placeholders into the three labels.
// Closing it, with "Fermer" or otherwise, unloads it, so the next opening starts afresh.
class About : public QDialog {
    Q_OBJECT
public:
    // Opens a page of the site for one of the two web buttons; the box is the parent of any
    // message box that this shows.
    using PageOpener = std::function<void(QWidget* owner, velorin::WebPage page)>;

    explicit About(PageOpener openPage, QWidget* parent = nullptr);

    // Shows the box modally and returns when it is closed.
    void Display();
    // The three text properties; each sets its label's text, loading the box first if needed.
    void Application(std::string_view text);
    void Heading(std::string_view text);
    void Copyright(std::string_view text);

    bool isLoaded() const { return m_loaded; }

    // Twips of the layout per logical pixel, as in the main window.
    static constexpr int kTwipsPerPixel = 15;

    void done(int result) override;

private:
    void buildControls();
    void ensureLoaded();
    void centreOnScreen();

    PageOpener m_openPage;
    QLabel* m_heading = nullptr;
    QLabel* m_application = nullptr;
    QLabel* m_copyright = nullptr;
    bool m_loaded = false;
};
