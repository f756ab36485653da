/*
 * Turns mouse events into zooming and into signals in chart coordinates. The wheel zooms here,
 * while the rubber band is left to QChartView; press and release together tell a click from a
 * drag.
 */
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
    // Without tracking, Qt reports moves only while a button is held, and pointerAt would never be
    // emitted.
    viewport()->setMouseTracking(true);
}

void ChartView::wheelEvent(QWheelEvent* event)
{
    // One wheel notch is 120 units: forwards gives a factor of 1.25, backwards 0.8.
    const double factor = std::pow(1.25, event->angleDelta().y() / 120.0);
    const QRectF area = chart()->plotArea();
    QPointF at = chart()->mapFromScene(mapToScene(event->position().toPoint()));
    if (!area.contains(at))
        at = area.center();
    // The point under the pointer stays where it is.
    const double yFactor = m_alongX ? 1 : factor;
    // With a left edge of 0, a width of 1000, the pointer at 400 and a factor of 1.25, the new
    // area runs from 80 to 880; the pointer is still at two fifths of it.
    chart()->zoomIn(QRectF(at.x() - (at.x() - area.left()) / factor, at.y() - (at.y() - area.top()) / yFactor,
                           area.width() / factor, area.height() / yFactor));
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
    // The base class ends its rubber band before clickedAt reaches a receiver.
    QChartView::mouseReleaseEvent(event);
    if (click)
        emit clickedAt(chart()->mapFromScene(mapToScene(event->position().toPoint())));
}

void ChartView::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    if (event->buttons() == Qt::NoButton)
        emit pointerAt(chart()->mapFromScene(mapToScene(event->position().toPoint())));
}
