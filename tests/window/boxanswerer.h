#pragma once

#include <functional>

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// Answers the real message boxes that a command opens, in order, and records what each showed.
// Queue the answers as the user reads them ("Ok", "Oui", "Non"), click the control, then read
// shown().
class QMessageBox;

class BoxAnswerer : public QObject {
    Q_OBJECT
public:
    struct Box {
        QString title;
        QString text;
        QStringList buttons; // button texts with their access keys ("&Oui"), in the box's order
        QString answer;      // the text of the button that was clicked, as read ("Oui")
    };

    explicit BoxAnswerer(QObject* parent = nullptr);

    // Answers every box with the next answer in line; once none is left, OK boxes get OK and a
    // question fails the test.
    void queue(const QStringList& answers);
    // Calls inspect on every box, open and laid out, before answering it.
    void inspectWith(std::function<void(QMessageBox&)> inspect) { m_inspect = std::move(inspect); }
    const QList<Box>& shown() const { return m_shown; }
    void clear();
    QString failure() const { return m_failure; }

private:
    void poll();

    QTimer m_timer;
    std::function<void(QMessageBox&)> m_inspect;
    QStringList m_answers;
    QList<Box> m_shown;
    QString m_failure;
};
