// frmGraphRecensement: every cycle of T_k for a range of powers, one point each.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "census/censusseries.h"
#include "charts/chartwindow.h"
#include "common/backgroundtask.h"

class QLogValueAxis;
class QScatterSeries;
class QValueAxis;

class CensusWindow : public ChartWindow {
    Q_OBJECT
public:
    // Starts the census of the powers first to last at once, on the machine's threads.
    CensusWindow(QWidget* owner, int first, int last);

    const std::vector<velorin::CensusRow>& rows() const { return m_rows; }

protected:
    bool taskFinished() const override { return m_task->finished(); }
    int taskPermille() const override { return m_task->permille(); }
    void finishTask() override;
    void cancelTask() override;
    std::string dataTsv() const override;
    void resetZoom() override;

private:
    void draw();
    // The row of a class nearest to a point of the chart, in pixels.
    const velorin::CensusRow* rowAt(int censusClass, const QPointF& value) const;

    int m_first;
    int m_last;
    std::vector<velorin::CensusRow> m_rows;
    std::vector<std::vector<const velorin::CensusRow*>> m_byClass;
    QValueAxis* m_x = nullptr;
    QLogValueAxis* m_y = nullptr;
    double m_topOrder = 10;
    std::unique_ptr<velorin::BackgroundTask<velorin::CensusSeries>> m_task; // last: ended first
};
