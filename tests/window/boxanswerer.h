#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

// Answers the real message boxes that a command opens, in order, and records what each showed.
// Queue the answers ("Ok", "Oui", "Non"), click the control, then read shown().
class BoxAnswerer : public QObject {
    Q_OBJECT
public:
    struct Box {
        QString title;
        QString text;
        QStringList buttons; // button texts, in the box's order
        QString answer;      // the text of the button that was clicked
    };

    explicit BoxAnswerer(QObject* parent = nullptr);

    // Answers every box with the next answer in line; once none is left, OK boxes get OK and a
    // question fails the test.
    void queue(const QStringList& answers);
    const QList<Box>& shown() const { return m_shown; }
    void clear();
    QString failure() const { return m_failure; }

private:
    void poll();

    QTimer m_timer;
    QStringList m_answers;
    QList<Box> m_shown;
    QString m_failure;
};
