#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>

// Watches one result file of the application folder: it may only grow (what it held is a prefix
// of what it holds), and what it gains must be whole records of its kind, each one true of T_k.
class ResultFile {
public:
    enum class Kind { Cycle, FixedPoint };

    ResultFile(std::filesystem::path file, Kind kind) : m_file(std::move(file)), m_kind(kind) {}

    // Reads the file again; returns what is wrong with it, or an empty text.
    QString check();
    int records() const { return m_records; }

private:
    QString checkCycleRecord(const QStringList& lines) const;
    QString checkFixedPointRecord(const QStringList& lines) const;

    std::filesystem::path m_file;
    Kind m_kind;
    QByteArray m_seen;
    int m_records = 0;
};
