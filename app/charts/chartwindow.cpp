/*
 * Provides the common frame of the chart windows: view, progress bar, status line and buttons
 * around a computation that a derived class supplies. The derived class sets up its task and calls
 * startTask(); a timer then polls taskFinished() and, once that is true, runs finishTask() through
 * the command runner. finishTask() reports back through ended(), which hides the progress controls
 * and enables the buttons if a chart was drawn. Closing the window cancels the task.
 */
#include "charts/chartwindow.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include "busycursor.h"
#include "charts/chartview.h"
#include "commandrunner.h"
#include "common/charttexts.h"
#include "messagebox.h"

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

namespace {

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* makeButton(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

} // namespace

ChartWindow::ChartWindow(QWidget* owner, const QString& name, const QString& title)
    : QWidget(owner, Qt::Window), m_chart(new QChart)
{
    setObjectName(name);
    setWindowTitle(title);
    // The window is created with new and not kept by its opener, so closing it must delete it.
    setAttribute(Qt::WA_DeleteOnClose);

    m_chart->setTitle(title);
    m_chart->legend()->setAlignment(Qt::AlignBottom);
    m_view = new ChartView(m_chart, this);
    m_view->setObjectName(QStringLiteral("vueGraphique"));

    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("barProgression"));
    // The range matches taskPermille(), which counts in thousandths.
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    m_cancel = makeButton("cmdAnnuler", "Annuler", this);
    m_status = new QLabel(fromView(velorin::kChartComputing), this);
    m_status->setObjectName(QStringLiteral("lblEtat"));
    // Plain text, so that angle brackets in a status are shown and not read as markup.
    m_status->setTextFormat(Qt::PlainText);
    m_export = makeButton("cmdExporter", "Exporter…", this);
    m_copy = makeButton("cmdCopierDonnees", "Copier les données", this);
    m_reset = makeButton("cmdReinitialiser", "Réinitialiser", this);
    // There is nothing to export, copy or reset until ended() reports a drawn chart.
    for (QPushButton* button : {m_export, m_copy, m_reset})
        button->setEnabled(false);

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_status);
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_reset);
    buttons->addWidget(m_copy);
    buttons->addWidget(m_export);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view, 1);
    layout->addLayout(progressRow);
    layout->addLayout(buttons);

    // A size in the font's terms, so that the chart stays readable at any font DPI.
    const int em = fontMetrics().height();
    // With a font height of 16 pixels this is 1024 by 640, before the screen limits it.
    QSize size(64 * em, 40 * em);
    if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        // Within the screen, a little below and right of the main window's corner.
        const QRect free = screen->availableGeometry();
        size = size.boundedTo(free.size() * 9 / 10);
        QPoint at = owner ? owner->frameGeometry().topLeft() + QPoint(3 * em, 3 * em) : free.topLeft();
        // The inner max keeps the upper bound from falling below the lower one, for which
        // std::clamp is undefined. In the next line, 3 em more stay free at the bottom, as size
        // does not count the window's frame.
        at.setX(std::clamp(at.x(), free.left(), std::max(free.left(), free.right() - size.width())));
        at.setY(std::clamp(at.y(), free.top(), std::max(free.top(), free.bottom() - size.height() - 3 * em)));
        move(at);
    }
    resize(size);

    connect(m_cancel, &QPushButton::clicked, this, [this] { cancelTask(); });
    // Through the window's one runner, as every command: a fault (no memory for the data of a
    // long itinerary) gets its box, and the window goes on.
    connect(m_export, &QPushButton::clicked, this, [this] { runCommand(this, m_export->text(), [this] { exportChart(); }); });
    connect(m_copy, &QPushButton::clicked, this, [this] { runCommand(this, m_copy->text(), [this] { copyData(); }); });
    connect(m_reset, &QPushButton::clicked, this, [this] { resetZoom(); });
    // The poll runs in the window's own thread every 20 ms, so finishTask() may touch widgets and
    // the chart.
    m_poll.setInterval(20);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (!taskFinished()) {
            m_progress->setValue(taskPermille());
            return;
        }
        // Stopped first: a message box shown while finishTask() runs has its own event loop, in
        // which the timer would fire again and finish the same task twice.
        m_poll.stop();
        // Drawn through the window's runner: a result that cannot be drawn gets its box.
        runCommand(this, windowTitle(), [this] { finishTask(); });
        // A progress bar still showing means that finishTask() failed before it reached ended();
        // the window is then put into its final state without a chart.
        if (m_progress->isVisible())
            ended(QString(), false);
    });
}

// To be called by the derived class once its task exists, because the poll calls the virtual task
// methods, which the constructor here cannot supply.
void ChartWindow::startTask()
{
    m_poll.start();
}

void ChartWindow::setStatus(const QString& status)
{
    m_status->setText(status);
}

// With drawn false the buttons stay visible but disabled, and status says why, or is empty.
void ChartWindow::ended(const QString& status, bool drawn)
{
    m_progress->hide();
    m_cancel->hide();
    m_status->setText(status);
    for (QPushButton* button : {m_export, m_copy, m_reset})
        button->setEnabled(drawn);
}

void ChartWindow::closeEvent(QCloseEvent* event)
{
    // The task is told to stop before the closed window, and the task with it, is deleted.
    cancelTask();
    event->accept();
}

// Returns an empty string on success, otherwise the text to show the user. The suffix alone
// chooses the format, in either case of letters: "a.PNG" is written as PNG, and anything but svg
// or png is refused before a file is touched.
std::string ChartWindow::exportTo(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    const std::string name = fileName.toStdString();
    if (suffix == QLatin1String("svg")) {
        QSvgGenerator svg;
        svg.setFileName(fileName);
        svg.setSize(m_view->size());
        svg.setViewBox(QRect(QPoint(0, 0), m_view->size()));
        // At the resolution of a browser's CSS pixel, so that it opens at the window's size.
        svg.setResolution(96);
        svg.setTitle(windowTitle());
        QPainter painter;
        if (!painter.begin(&svg))
            return velorin::imageNotWrittenText(name);
        m_view->render(&painter);
        // The generator completes the file when painting ends, so this must come before the size
        // is read. The size is the test because a failed write is not reported by the generator.
        painter.end();
        return QFileInfo(fileName).size() > 0 ? std::string() : velorin::imageNotWrittenText(name);
    }
    if (suffix != QLatin1String("png"))
        return velorin::unknownImageTypeText(name);
    const qreal ratio = m_view->devicePixelRatioF();
    // The image has the screen's real pixels: a view of 800 by 600 at a ratio of 2 gives 1600 by
    // 1200. Setting the ratio on the image lets the painter go on in the view's units.
    QImage image(m_view->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined contents, so it is filled before anything is drawn.
    image.fill(Qt::white);
    {
        // The painter must be gone before the image is saved, hence the block.
        QPainter painter(&image);
        m_view->render(&painter);
    }
    return image.save(fileName, "PNG") ? std::string() : velorin::imageNotWrittenText(name);
}

void ChartWindow::exportChart()
{
    QFileDialog dialog(this, fromView(velorin::kChartExportTitle));
    dialog.setObjectName(QStringLiteral("dlgExporter"));
    // Qt's own dialog, in French like every other text of the window.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(fromView(velorin::kChartExportFilters).split(QStringLiteral(";;")));
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // Keeps the suffix added to a bare name in step with the chosen filter: "plan" becomes
    // "plan.svg" under the SVG filter and "plan.png" otherwise.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QLatin1String("svg")) ? QStringLiteral("svg") : QStringLiteral("png"));
    });
    {
        // The guard covers only the wait for the user; the block ends it, so the busy cursor is
        // back while the image is written.
        const BusyCursor waiting(BusyCursor::While::WaitingForUser);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
    }
    const QString fileName = dialog.selectedFiles().constFirst();
    const std::string refusal = exportTo(fileName);
    if (!refusal.empty()) {
        showMessage(this, {windowTitle().toStdString(), refusal});
        return;
    }
    setStatus(fromUtf8(velorin::imageWrittenText(fileName.toStdString())));
}

void ChartWindow::copyData()
{
    // The whole table is built in memory first. If that throws, the clipboard and the status stay
    // as they were and the runner reports the fault.
    QApplication::clipboard()->setText(fromUtf8(dataTsv()));
    setStatus(fromView(velorin::kChartDataCopied));
}
