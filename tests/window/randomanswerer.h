#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <random>

// Plays a user who answers whatever the window asks: an OK box gets OK, a question gets "Oui" or
// "Non" at random, and the About box gets a random click on one of its web buttons or on
// "Fermer". It keeps the last box seen, so that a soak can say where it was when a check failed.
class RandomAnswerer : public QObject {
    Q_OBJECT
public:
    RandomAnswerer(std::uint32_t seed, QObject* parent = nullptr);

    // The chance that a question is answered "Oui" (the rest get "Non").
    void setYesChance(double chance) { m_yesChance = chance; }

    int boxes() const { return m_boxes; }
    int questions() const { return m_questions; }
    int aboutClicks() const { return m_aboutClicks; }
    QString lastTitle() const { return m_lastTitle; }
    QString lastText() const { return m_lastText; }
    QString failure() const { return m_failure; }

private:
    void poll();
    bool answerMessageBox(QWidget* modal);
    bool answerAbout(QWidget* modal);
    bool chance(double p);

    QTimer m_timer;
    std::mt19937 m_random;
    double m_yesChance = 0.5;
    int m_boxes = 0;
    int m_questions = 0;
    int m_aboutClicks = 0;
    QString m_lastTitle;
    QString m_lastText;
    QString m_failure;
};
