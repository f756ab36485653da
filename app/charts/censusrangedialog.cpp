/*
 * Builds a small modal dialog with two spin boxes and returns the range chosen in them. ask() is
 * the way in: it creates the dialog on the stack, runs it and puts the two values in order.
 */
#include "charts/censusrangedialog.h"

#include <algorithm>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "busycursor.h"
#include "census/census.h"
#include "census/censusseries.h"

namespace {

// The size is passed along because a string_view need not end in a null character.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QSpinBox* makeSpin(const char* name, int value, QWidget* parent)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    // The spin box itself keeps the value from 1 to the maximum, so ask() need not check it.
    spin->setRange(1, velorin::kMaxChartedCensusPower);
    spin->setValue(value);
    return spin;
}

} // namespace

CensusRangeDialog::CensusRangeDialog(QWidget* parent)
    : QDialog(parent), m_from(makeSpin("spinDe", 1, this)), m_to(makeSpin("spinA", 20, this))
{
    setObjectName(QStringLiteral("dlgRecensement"));
    setWindowTitle(fromView(velorin::kCensusRangeTitle));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("cmdAnnuler"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(fromView(velorin::kCensusRangeFrom), m_from);
    form->addRow(fromView(velorin::kCensusRangeTo), m_to);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    m_from->setFocus();
    m_from->selectAll();
}

std::optional<std::pair<int, int>> CensusRangeDialog::ask(QWidget* parent)
{
    CensusRangeDialog dialog(parent);
    // Declared after the dialog and destroyed with it on return, so the busy cursor comes back for
    // the rest of the command.
    const BusyCursor waiting(BusyCursor::While::WaitingForUser);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const int a = dialog.m_from->value();
    const int b = dialog.m_to->value();
    // 20 and 5 give {5, 20}; two equal values give a range of one power.
    return std::pair{std::min(a, b), std::max(a, b)};
}
