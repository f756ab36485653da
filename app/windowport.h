#pragma once

#include <functional>

#include <QLocale>
#include <QPointer>

#include "common/window.h"

class QDateTime;
class QLineEdit;
class TextPane;
class QWidget;

// The main window as the core's commands see it: the real fields, the real pane, real message
// boxes, and a clock that tests may replace.
class WindowPort : public velorin::Window {
public:
    using Clock = std::function<velorin::Stamp()>;

    WindowPort(QWidget* owner, QLineEdit* entier, QLineEdit* ordrek, QLineEdit* elem, TextPane* pane);

    std::string field(velorin::Field which) const override;
    void setField(velorin::Field which, const std::string& text) override;
    void setPane(const std::string& text) override;
    velorin::Answer show(const velorin::Message& message) override;
    velorin::Stamp now() override;

    void setClock(Clock clock) { m_clock = std::move(clock); }

    // The local date and time, the date in the short format of dateLocale(QLocale::system()) and
    // the time to the second ("HH:mm:ss" in every locale).
    static velorin::Stamp systemStamp();
    static velorin::Stamp stampOf(const QDateTime& moment, const QLocale& system);
    // The user's locale when it names a language; French when the system gives none (C or
    // POSIX), so that a French window never shows an English month: "18/12/2026".
    static QLocale dateLocale(const QLocale& system);

private:
    QLineEdit* edit(velorin::Field which) const;

    QWidget* m_owner;
    QLineEdit* m_entier;
    QLineEdit* m_ordrek;
    QLineEdit* m_elem;
    TextPane* m_pane;
    Clock m_clock;
};
