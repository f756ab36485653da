// What both chart windows share: the chart, the progress of its computation, the export and the
// copy of its data.
#pragma once

#include <string>

#include <QTimer>
#include <QWidget>
#include <QtCharts/QChart>

class ChartView;
class QLabel;
class QProgressBar;
class QPushButton;

// A window of its own (not modal), owned by the main window so that it closes with it. While its
// task computes, a progress bar and "Annuler" show; closing the window cancels the task, and the
// window is deleted once closed, which waits for the task's thread to end.
class ChartWindow : public QWidget {
    Q_OBJECT
public:
    ChartWindow(QWidget* owner, const QString& name, const QString& title);

    QChart* chart() const { return m_chart; }
    ChartView* view() const { return m_view; }

    // Writes the chart as PNG (the view's size times the device pixel ratio) or SVG, by the
    // name's extension; returns the text to show when it could not.
    std::string exportTo(const QString& fileName);

protected:
    // Polls the task every few milliseconds, showing how much is done, until it has finished;
    // then finishTask() draws its result, or says why there is none.
    void startTask();
    virtual bool taskFinished() const = 0;
    virtual int taskPermille() const = 0;
    virtual void finishTask() = 0;
    virtual void cancelTask() = 0;
    virtual std::string dataTsv() const = 0;
    virtual void resetZoom() = 0;

    // The task has ended: the progress row goes, the status says text, the buttons work when drawn.
    void ended(const QString& status, bool drawn);
    void setStatus(const QString& status);

    void closeEvent(QCloseEvent* event) override;

private:
    void exportChart();
    void copyData();

    QChart* m_chart;
    ChartView* m_view;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QLabel* m_status;
    QPushButton* m_export;
    QPushButton* m_copy;
    QPushButton* m_reset;
    QTimer m_poll;
};

QString fromUtf8(const std::string& text);
