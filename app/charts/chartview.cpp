#include "charts/chartview.h"

#include <cmath>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

ChartView::ChartView(QChart* chart, QWidget* parent) : QChartView(chart, parent)
{
    setRubberBand(QChartView::RectangleRubberBand);
    setRenderHint(QPainter::Antialiasing);
    setFocusPolicy(Qt::StrongFocus);
}

void ChartView::wheelEvent(QWheelEvent* event)
{
    const double factor = std::pow(1.25, event->angleDelta().y() / 120.0);
    const QRectF area = chart()->plotArea();
    QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    if (!area.contains(at))
        at = area.center();
    // The point under the pointer stays where it is.
    chart()->zoomIn(QRectF(at.x() - (at.x() - area.left()) / factor, at.y() - (at.y() - area.top()) / factor,
                           area.width() / factor, area.height() / factor));
    event->accept();
}

void ChartView::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->position().toPoint();
    QChartView::mousePressEvent(event);
}

void ChartView::mouseReleaseEvent(QMouseEvent* event)
{
    // The rubber band takes every left press; one that did not move is a click on the chart.
    const bool click = event->button() == Qt::LeftButton
                    && (event->position().toPoint() - m_pressed).manhattanLength() < QApplication::startDragDistance();
    QChartView::mouseReleaseEvent(event);
    if (click)
        emit clickedAt(chart()->mapFromScene(mapToScene(event->position().toPoint())));
}
