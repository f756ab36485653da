// dlgRecensement: the range of powers whose cycles the census chart draws.
#pragma once

#include <optional>
#include <utility>

#include <QDialog>

class QSpinBox;

class CensusRangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit CensusRangeDialog(QWidget* parent = nullptr);

    // Asks for the range, 1 to 20 at first; nullopt for "Annuler". A range given backwards is
    // taken forwards.
    static std::optional<std::pair<int, int>> ask(QWidget* parent);

private:
    QSpinBox* m_from;
    QSpinBox* m_to;
};
