/*
 * Computes the itinerary of p in a background task and, once the task has finished, draws the
 * log10 of its values against the step, with the cycle shaded when one was found. The whole result
 * stays in m_series. At each zoom or resize redraw() picks from it the points in m_drawn, which
 * feed both the line and the tooltip. Axes, line and label exist only after draw(), so
 * resetZoom(), redraw() and placeEntryLabel(), which can be called earlier, first test their
 * pointers.
 */
#include "charts/itinerarywindow.h"

#include <algorithm>
#include <cmath>

#include <QCursor>
#include <QGraphicsSimpleTextItem>
#include <QList>
#include <QPen>
#include <QToolTip>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "busycursor.h"
#include "charts/chartview.h"
#include "common/charttexts.h"
#include "common/texts.h"
#include "cycles/cyclecommand.h"
#include "messagebox.h"

namespace {

// 1, 2 or 5 times a power of ten, at least span and at least 1.
double roundStep(double span)
{
    // The power is the one just below span: 24 gives 10, then 10 and 20 are too small and 50 is
    // returned. The max keeps log10 away from zero.
    const double power = std::pow(10.0, std::floor(std::log10(std::max(span, 1.0))));
    for (const double times : {1.0, 2.0, 5.0}) {
        if (times * power >= span)
            return times * power;
    }
    // Reached when span is more than 5 times the power: 700 has the power 100, and 500 is too
    // small, so the step is 1000.
    return 10 * power;
}

} // namespace

// The task's function reads m_p and m_map through this, so both must be set before the task is
// made and must outlive it. startTask() comes last because the polling reads m_task without a null
// test.
ItineraryWindow::ItineraryWindow(QWidget* owner, const std::string& powerText, std::int32_t k, const std::string& p)
    : ChartWindow(owner, QStringLiteral("frmGraphItineraire"), fromUtf8(velorin::itineraryTitle(powerText, p))),
      m_powerText(powerText), m_p(p), m_map(k)
{
    view()->setWheelZoomsAlongX(true);
    m_task = std::make_unique<velorin::BackgroundTask<velorin::ItinerarySeries>>(
        [this](const auto& progress) { return velorin::itinerarySeries(m_p, m_map, velorin::kMillionLimits, progress); });
    startTask();
}

void ItineraryWindow::finishTask()
{
    // The result is kept for the window's life: redraws, tooltips, the zoom reset and the copied
    // data all read it.
    m_series = m_task->take();
    using End = velorin::ItinerarySeries::End;
    switch (m_series.end) {
    case End::Cancelled:
        ended(QString::fromUtf8(velorin::kChartCancelled.data(), velorin::kChartCancelled.size()), false);
        break;
    case End::Refused: {
        const std::string text = velorin::searchRefusalText(m_series.search);
        ended(fromUtf8(text), false);
        showMessage(this, {velorin::powerTitle(m_powerText), text});
        break;
    }
    case End::CycleFound:
    // Both ends give a curve; draw() adds the shading and the entry line only for CycleFound. A
    // cancelled or refused search never reaches draw(), so its axis pointers stay null.
    case End::LimitReached:
        draw();
        ended(QString(), true);
        break;
    }
}

void ItineraryWindow::cancelTask()
{
    if (m_task)
        m_task->cancel();
}

std::string ItineraryWindow::dataTsv() const
{
    // The rows are made from p and the map again; the series gives only the step at which to stop.
    return velorin::itineraryTsv(m_p, m_map, m_series.lastStep());
}

void ItineraryWindow::draw()
{
    const bool cycle = m_series.end == velorin::ItinerarySeries::End::CycleFound;
    // The iterator is read at once, so log10 must hold at least one value here.
    const double highest = *std::max_element(m_series.log10.begin(), m_series.log10.end());
    // At least 1, so that the axis of steps has a width even when the last step is 0. As a double
    // it also keeps the division by 5 below from truncating.
    const double last = std::max(1, m_series.lastStep());

    m_x = new QValueAxis;
    m_x->setTitleText(QString::fromUtf8(velorin::kItineraryStepAxis.data(), velorin::kItineraryStepAxis.size()));
    m_x->setLabelFormat(QStringLiteral("%.0f"));
    m_y = new QValueAxis;
    m_y->setTitleText(QString::fromUtf8(velorin::kItineraryValueAxis.data(), velorin::kItineraryValueAxis.size()));
    m_y->setLabelFormat(QStringLiteral("%.0f"));
    chart()->addAxis(m_x, Qt::AlignBottom);
    chart()->addAxis(m_y, Qt::AlignLeft);
    // Round values on the axis of digits; the steps end at the last one, at round intervals.
    m_y->setRange(0, std::max(1.0, highest * 1.05));
    m_y->applyNiceNumbers();
    // Read after applyNiceNumbers(), which may move the upper end: a highest value of 40 asks for
    // 42 and the axis may end above that. The shading, the entry line and resetZoom() all use this
    // final height.
    m_top = m_y->max();
    m_x->setTickType(QValueAxis::TicksDynamic);
    m_x->setTickAnchor(0);
    // About five intervals: 100000 steps give 20000, which is kept as it is; 37 steps give 7.4,
    // rounded up to 10, with ticks at 0, 10, 20 and 30.
    m_x->setTickInterval(roundStep(last / 5));

    m_line = new QLineSeries;
    m_line->setName(fromUtf8(velorin::itineraryLegend(m_powerText, m_p, m_series)));
    QPen pen(QColor(20, 60, 160));
    pen.setWidthF(1.2);
    m_line->setPen(pen);
    // A series must be in the chart before an axis can be attached to it. The line has no points
    // yet: the resetZoom() at the end brings the first ones.
    chart()->addSeries(m_line);
    m_line->attachAxis(m_x);
    m_line->attachAxis(m_y);
    if (cycle) {
        // The cycle's steps, shaded over the whole height.
        auto* upper = new QLineSeries(chart());
        // An area series does not own its two edges, so the chart is made their parent and deletes
        // them.
        auto* lower = new QLineSeries(chart());
        upper->append({{double(m_series.toCycle), m_top}, {last, m_top}});
        lower->append({{double(m_series.toCycle), 0}, {last, 0}});
        auto* area = new QAreaSeries(upper, lower);
        area->setName(fromUtf8(velorin::cycleLegend(m_series)));
        area->setColor(QColor(255, 200, 120, 90));
        area->setBorderColor(QColor(255, 200, 120, 90));
        chart()->addSeries(area);
        area->attachAxis(m_x);
        area->attachAxis(m_y);
    }
    if (cycle) {
        const QString label = fromUtf8(velorin::cycleEntryLabel(m_series.toCycle));
        // Kept in a member because placeEntryLabel() maps the label's position through this
        // series.
        m_entry = new QLineSeries;
        m_entry->setName(label);
        m_entry->append({{double(m_series.toCycle), 0}, {double(m_series.toCycle), m_top}});
        QPen entryPen(QColor(200, 30, 30));
        entryPen.setWidthF(1.5);
        entryPen.setStyle(Qt::DashLine);
        m_entry->setPen(entryPen);
        chart()->addSeries(m_entry);
        m_entry->attachAxis(m_x);
        m_entry->attachAxis(m_y);
        m_entryLabel = new QGraphicsSimpleTextItem(label, chart());
        m_entryLabel->setBrush(QColor(200, 30, 30));
        m_entryLabel->setFont(font());
    }
    connect(view(), &ChartView::pointerAt, this, &ItineraryWindow::showTooltip);
    // Connected only now, so that setting up the axes above does not start a redraw of a
    // half-built chart.
    connect(m_x, &QValueAxis::rangeChanged, this, [this] { redraw(); });
    connect(chart(), &QChart::plotAreaChanged, this, [this] { redraw(); });
    resetZoom();
}

void ItineraryWindow::resetZoom()
{
    if (!m_x)
        return;
    chart()->zoomReset();
    // Set explicitly after zoomReset(), so that the view returns to all the steps whatever the
    // zoom was. A range that does not change sends no signal, hence the direct redraw() at the
    // end.
    m_x->setRange(0, std::max(1, m_series.lastStep()));
    m_y->setRange(0, m_top);
    redraw();
}

void ItineraryWindow::resizeEvent(QResizeEvent* event)
{
    ChartWindow::resizeEvent(event);
    redraw();
}

void ItineraryWindow::redraw()
{
    // The setRange() calls below can send rangeChanged, which is connected to this method; the
    // flag stops it from entering itself again.
    if (!m_line || m_redrawing)
        return;
    m_redrawing = true;
    const double ratio = devicePixelRatioF();
    // Columns are device pixels: a plot 800 wide at a ratio of 1.5 has 1200. At least one is asked
    // for, even while the plot has no width.
    const int columns = std::max(1, static_cast<int>(chart()->plotArea().width() * ratio));
    // One step more on each side, so that the line runs on to the edges.
    const auto first = static_cast<std::int32_t>(std::max(0.0, std::floor(m_x->min()) - 1));
    // With 100.4 to 200.2 visible, the steps taken are 99 to 202, unless the series ends sooner.
    const auto last = static_cast<std::int32_t>(std::min<double>(m_series.lastStep(), std::ceil(m_x->max()) + 1));
    m_drawn = velorin::decimate(m_series.log10, first, last, columns);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(m_drawn.size()));
    for (const velorin::ChartPoint& point : m_drawn)
        points.append(QPointF(point.step, point.y));
    // The ranges are saved and put back around the change of points, so that the user's zoom stays
    // as it was.
    const double xMin = m_x->min();
    const double xMax = m_x->max();
    const double yMin = m_y->min();
    const double yMax = m_y->max();
    m_line->replace(points);
    // A few points are shown as points too.
    m_line->setPointsVisible(m_drawn.size() <= 60);
    m_x->setRange(xMin, xMax);
    m_y->setRange(yMin, yMax);
    placeEntryLabel();
    m_redrawing = false;
}

// The label is a plain item of the scene, not a series, so it does not follow the axes: redraw()
// places it again each time.
void ItineraryWindow::placeEntryLabel()
{
    if (!m_entryLabel)
        return;
    const double x = m_series.toCycle;
    const bool visible = x >= m_x->min() && x <= m_x->max();
    m_entryLabel->setVisible(visible);
    if (!visible)
        return;
    const QPointF at = chart()->mapToPosition(QPointF(x, m_y->max()), m_entry);
    const QRectF area = chart()->plotArea();
    const QRectF box = m_entryLabel->boundingRect();
    // Right of the line, or left of it when it would leave the plot.
    double left = at.x() + 4;
    // With the line at 780, a label 60 wide and the plot ending at 800, the right side would reach
    // 844, so the label starts at 716.
    if (left + box.width() > area.right())
        left = at.x() - 4 - box.width();
    m_entryLabel->setPos(left, area.bottom() - box.height() - 4);
}

void ItineraryWindow::showTooltip(QPointF at)
{
    if (m_drawn.empty() || !chart()->plotArea().contains(at)) {
        QToolTip::hideText();
        return;
    }
    // The drawn point nearest to the pointer along the steps, named when the pointer is near it.
    const double x = chart()->mapToValue(at, m_line).x();
    const auto after = std::lower_bound(m_drawn.begin(), m_drawn.end(), x,
                                        [](const velorin::ChartPoint& p, double step) { return p.step < step; });
    // The search needs m_drawn in the order of the steps and gives the first point at or after x.
    // Past the last point, the last one is taken; the test for empty above makes that possible.
    auto nearest = after == m_drawn.end() ? after - 1 : after;
    // Between steps 10 and 20, x = 13 picks 10, being 3 away against 7; at 15 the tie goes to 20.
    if (after != m_drawn.begin() && after != m_drawn.end() && x - (after - 1)->step < after->step - x)
        nearest = after - 1;
    const QPointF point = chart()->mapToPosition(QPointF(nearest->step, nearest->y), m_line);
    const double reach = fontMetrics().height();
    // Near means within one text height, both across and up: the nearest step alone could be far
    // above or below the pointer.
    if (std::abs(point.y() - at.y()) > reach || std::abs(point.x() - at.x()) > reach) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), fromUtf8(velorin::itineraryTooltip(m_series, nearest->step)), view());
}
