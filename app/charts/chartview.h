// The view of a chart that the mouse zooms: the wheel around the pointer, a rubber band.
#pragma once

#include <QtCharts/QChartView>

class ChartView : public QChartView {
    Q_OBJECT
public:
    explicit ChartView(QChart* chart, QWidget* parent = nullptr);

    // The wheel zooms along x alone (a series over steps, whose values must stay in sight), or
    // along both axes.
    void setWheelZoomsAlongX(bool alongX) { m_alongX = alongX; }

signals:
    // A click that drew no rubber band, where it was in the chart's coordinates.
    void clickedAt(QPointF position);
    // The pointer moved over the chart, to position in the chart's coordinates.
    void pointerAt(QPointF position);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_pressed;
    bool m_alongX = false;
};
