/*
 * Computes the cycle census of a range of powers in the background and draws it as a scatter chart
 * with a logarithmic y axis. The constructor creates the task and starts the poll of the base
 * class, which calls finishTask() when the result is there. That stores the rows and has draw()
 * build the axes, one series per class that occurs, the tooltips and the copying by click. From
 * then on m_rows must not change, since m_byClass points into it.
 */
#include "charts/censuswindow.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QToolTip>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include "charts/chartview.h"
#include "common/charttexts.h"
#include "common/taskpool.h"

namespace {

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Fixed points in red; the cycles from blue to orange as their largest member grows.
const QColor kClassColours[velorin::kCensusClasses] = {
    QColor(200, 30, 30), QColor(40, 90, 200), QColor(20, 150, 120), QColor(150, 160, 20), QColor(230, 120, 0),
};

} // namespace

CensusWindow::CensusWindow(QWidget* owner, int first, int last)
    : ChartWindow(owner, QStringLiteral("frmGraphRecensement"), fromUtf8(velorin::censusTitle(first, last))),
      m_first(first), m_last(last)
{
    // The range is captured by value, so the computation reads no member of the window.
    m_task = std::make_unique<velorin::BackgroundTask<velorin::CensusSeries>>(
        [first, last](const auto& progress) { return velorin::censusSeries(first, last, velorin::machineThreads(), progress); });
    // Only now, since the poll uses m_task without a null check.
    startTask();
}

void CensusWindow::finishTask()
{
    velorin::CensusSeries series = m_task->take();
    // A cancelled census draws nothing, even if it has some rows: the axes stay null and the
    // buttons disabled.
    if (series.cancelled) {
        ended(fromView(velorin::kChartCancelled), false);
        return;
    }
    // Moved into place before draw(), which keeps pointers to these rows.
    m_rows = std::move(series.rows);
    draw();
    ended(QString(), true);
}

// Only asks the task to stop. The progress bar stays until the poll finds the task finished and
// finishTask() sees the result marked as cancelled.
void CensusWindow::cancelTask()
{
    if (m_task)
        m_task->cancel();
}

std::string CensusWindow::dataTsv() const
{
    return velorin::censusTsv(m_rows);
}

void CensusWindow::draw()
{
    m_x = new QValueAxis;
    m_x->setTitleText(fromView(velorin::kCensusPowerAxis));
    m_x->setLabelFormat(QStringLiteral("%.0f"));
    m_x->setTickType(QValueAxis::TicksDynamic);
    m_x->setTickAnchor(0);
    // Powers 1 to 20 get a tick at each whole number; 1 to 30 get one at every second, and the
    // anchor at 0 makes those the even ones.
    m_x->setTickInterval(m_last - m_first > 20 ? 2 : 1);
    m_y = new QLogValueAxis;
    m_y->setTitleText(fromView(velorin::kCensusOrderAxis));
    m_y->setBase(10);
    m_y->setLabelFormat(QStringLiteral("%g"));
    m_y->setMinorTickCount(8);
    chart()->addAxis(m_x, Qt::AlignBottom);
    chart()->addAxis(m_y, Qt::AlignLeft);

    m_byClass.assign(velorin::kCensusClasses, {});
    std::int32_t top = 1;
    for (const velorin::CensusRow& row : m_rows) {
        m_byClass[static_cast<std::size_t>(velorin::censusClass(row))].push_back(&row);
        top = std::max(top, row.order);
    }
    // The next power of ten that leaves room above the highest point, about a factor of two at
    // least: an order of 5 gives 10, while 6 gives 100, as log10(6) + 0.3 is just over 1.
    m_topOrder = std::pow(10.0, std::ceil(std::log10(top) + 0.3));
    const qreal marker = std::max(6, fontMetrics().height() * 8 / 10);
    for (int c = 0; c < velorin::kCensusClasses; ++c) {
        const auto& rows = m_byClass[static_cast<std::size_t>(c)];
        // A class without rows gets no series, and so no entry in the legend.
        if (rows.empty())
            continue;
        auto* series = new QScatterSeries;
        series->setName(fromUtf8(velorin::censusClassName(c)));
        series->setMarkerShape(c == 0 ? QScatterSeries::MarkerShapeRectangle : QScatterSeries::MarkerShapeCircle);
        series->setMarkerSize(marker);
        series->setColor(kClassColours[c]);
        series->setBorderColor(kClassColours[c].darker(140));
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(rows.size()));
        for (const velorin::CensusRow* row : rows)
            points.append(QPointF(row->x, row->order));
        series->replace(points);
        chart()->addSeries(series);
        series->attachAxis(m_x);
        series->attachAxis(m_y);
        // The signal carries the point's values, not its row, so rowAt() looks the row up again
        // within the class c.
        connect(series, &QScatterSeries::hovered, this, [this, c](const QPointF& point, bool entering) {
            const velorin::CensusRow* row = entering ? rowAt(c, point) : nullptr;
            if (row)
                QToolTip::showText(QCursor::pos(), fromUtf8(velorin::censusTooltip(*row)), view());
            else
                QToolTip::hideText();
        });
    }
    // A click on a point, within its marker, copies the members of its cycle.
    connect(view(), &ChartView::clickedAt, this, [this, marker](QPointF at) {
        const velorin::CensusRow* nearest = nullptr;
        // Starting from the marker size makes it the limit in pixels: a click farther than that
        // from every point copies nothing. Among equally near points the last row wins.
        double best = marker;
        for (const velorin::CensusRow& row : m_rows) {
            const QPointF p = chart()->mapToPosition(QPointF(row.x, row.order));
            const double d = std::hypot(p.x() - at.x(), p.y() - at.y());
            if (d <= best) {
                nearest = &row;
                best = d;
            }
        }
        if (nearest) {
            QApplication::clipboard()->setText(fromUtf8(nearest->members));
            setStatus(fromUtf8(velorin::censusCopiedText(*nearest)));
        }
    });
    // The axes get their first ranges here, once m_topOrder is known.
    resetZoom();
}

const velorin::CensusRow* CensusWindow::rowAt(int censusClass, const QPointF& value) const
{
    const velorin::CensusRow* nearest = nullptr;
    double best = 0;
    // Distances are measured in pixels, since the two axes have different units and y is
    // logarithmic. The result is null only for a class without rows.
    const QPointF at = chart()->mapToPosition(value);
    for (const velorin::CensusRow* row : m_byClass[static_cast<std::size_t>(censusClass)]) {
        const QPointF p = chart()->mapToPosition(QPointF(row->x, row->order));
        const double d = std::hypot(p.x() - at.x(), p.y() - at.y());
        if (!nearest || d < best) {
            nearest = row;
            best = d;
        }
    }
    return nearest;
}

void CensusWindow::resetZoom()
{
    // The axes exist only after draw().
    if (!m_x)
        return;
    chart()->zoomReset();
    // The margin of 0.6 keeps the points of the first and last power clear of the edges. A
    // logarithmic axis cannot start at 0, so y starts at 0.5, below order 1.
    m_x->setRange(m_first - 0.6, m_last + 0.6);
    m_y->setRange(0.5, m_topOrder);
}
