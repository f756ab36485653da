// The view of a chart that the mouse zooms: the wheel around the pointer, a rubber band.
#pragma once

#include <QtCharts/QChartView>

class ChartView : public QChartView {
    Q_OBJECT
public:
    explicit ChartView(QChart* chart, QWidget* parent = nullptr);

signals:
    // A click that drew no rubber band, where it was in the chart's coordinates.
    void clickedAt(QPointF position);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint m_pressed;
};
