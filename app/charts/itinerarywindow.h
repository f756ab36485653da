// frmGraphItineraire: the itinerary of p under T_k, step by step, on a scale of digits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "arith/digitpower.h"
#include "charts/chartwindow.h"
#include "common/backgroundtask.h"
#include "cycles/decimation.h"
#include "cycles/itineraryseries.h"

class QAreaSeries;
class QGraphicsSimpleTextItem;
class QLineSeries;
class QValueAxis;

class ItineraryWindow : public ChartWindow {
    Q_OBJECT
public:
    // Starts the iteration of p at once; p must be an argument that T_k takes.
    ItineraryWindow(QWidget* owner, const std::string& powerText, std::int32_t k, const std::string& p);

    // The points drawn now: at most two per pixel column of the plot.
    const std::vector<velorin::ChartPoint>& drawn() const { return m_drawn; }
    const velorin::ItinerarySeries& series() const { return m_series; }

protected:
    bool taskFinished() const override { return m_task->finished(); }
    int taskPermille() const override { return m_task->permille(); }
    void finishTask() override;
    void cancelTask() override;
    std::string dataTsv() const override;
    void resetZoom() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void draw();
    // Takes the visible steps down to the plot's width, after a zoom or a resize.
    void redraw();
    void placeEntryLabel();
    // The tooltip of the drawn point under the pointer (at, in the chart's coordinates).
    void showTooltip(QPointF at);

    std::string m_powerText;
    std::string m_p;
    velorin::DigitPowerMap m_map;
    velorin::ItinerarySeries m_series;
    std::vector<velorin::ChartPoint> m_drawn;
    QLineSeries* m_line = nullptr;
    QLineSeries* m_entry = nullptr;
    QGraphicsSimpleTextItem* m_entryLabel = nullptr;
    QValueAxis* m_x = nullptr;
    QValueAxis* m_y = nullptr;
    double m_top = 1;
    bool m_redrawing = false;
    std::unique_ptr<velorin::BackgroundTask<velorin::ItinerarySeries>> m_task; // last: ended first
};
