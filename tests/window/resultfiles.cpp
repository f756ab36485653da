/*
 * Compares a result file with its previous reading and validates what was added. check() cuts off
 * the bytes already seen, decodes the rest from Windows-1252, splits it into lines and passes each
 * group of two or three to the check for the file's kind. Those checks look at the shape first and
 * then evaluate T_k on the numbers. The first fault ends the call and is returned as text. Each
 * call builds on the one before, so one object must follow the file throughout.
 */
#include "resultfiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "arith/digitpower.h"
#include "common/codepage.h"

namespace {

// Checking a record against T_k costs a few evaluations per member; beyond this size a record
// is checked for its shape only.
constexpr qsizetype kCheckedRecordSize = 200000;

// An empty text fails, since at least one digit is required.
bool isDigits(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

} // namespace

QString ResultFile::check()
{
    QFile file(m_file);
    // A file that does not exist yet is accepted as long as nothing was ever read from it.
    if (!file.exists())
        return m_seen.isEmpty() ? QString() : QStringLiteral("the file has gone");
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the file cannot be read");
    const QByteArray now = file.readAll();
    // On the first reading m_seen is empty, so the whole file counts as added.
    if (!now.startsWith(m_seen))
        return QStringLiteral("the file lost or changed what it held (%1 bytes before, %2 now)").arg(m_seen.size()).arg(now.size());
    const QByteArray added = now.mid(m_seen.size());
    // Stored before the records are checked, so a faulty record is reported once and the next call
    // looks only at what follows it.
    m_seen = now;
    if (added.isEmpty())
        return {};
    if (!added.endsWith("\r\n"))
        return QStringLiteral("what was added does not end with CR LF");
    // The final CR LF is left out because split() would turn it into an extra empty line, and two
    // lines would count as three.
    const std::string utf8 = velorin::fromCp1252(std::string_view(added.constData(), static_cast<std::size_t>(added.size() - 2)));
    const QStringList lines = QString::fromStdString(utf8).split(QStringLiteral("\r\n"));
    // A cycle record is a heading, the members and the extremes; a fixed-point record is a heading
    // and the point.
    const int size = m_kind == Kind::Cycle ? 3 : 2;
    if (lines.size() % size != 0)
        return QStringLiteral("%1 lines added, not whole records of %2 lines").arg(lines.size()).arg(size);
    for (int i = 0; i < lines.size(); i += size) {
        const QStringList record = lines.mid(i, size);
        const QString wrong = m_kind == Kind::Cycle ? checkCycleRecord(record) : checkFixedPointRecord(record);
        if (!wrong.isEmpty())
            return wrong + QStringLiteral(" in the record: ") + record.join(QStringLiteral(" / ")).left(300);
        ++m_records;
    }
    return {};
}

// Needs exactly the three lines that check() cuts out, as it indexes them without testing the
// count.
QString ResultFile::checkCycleRecord(const QStringList& lines) const
{
    static const QRegularExpression heading(QStringLiteral("^ Puissance k= (.*)\\. Pour (.*): Convergence vers le CYCLE d'ORDRE ([0-9]+):$"));
    static const QRegularExpression extremes(QStringLiteral("^Points extrêmes du cycle: ([0-9]+), ([0-9]+) nombre de chiffres maximum: ([0-9]+)$"));
    const auto head = heading.match(lines[0]);
    if (!head.hasMatch())
        return QStringLiteral("a heading of the wrong shape");
    if (!lines[1].startsWith(u'(') || !lines[1].endsWith(u')'))
        return QStringLiteral("members not between parentheses");
    const QStringList members = lines[1].mid(1, lines[1].size() - 2).split(QStringLiteral(", "));
    // An order too large for an int reads as 0 and fails here too, since split() returns at least
    // one member.
    if (members.size() != head.captured(3).toInt())
        return QStringLiteral("a member count other than the order");
    for (const QString& member : members) {
        if (!isDigits(member))
            return QStringLiteral("a member that is not a number");
    }
    const auto ends = extremes.match(lines[2]);
    if (!ends.hasMatch())
        return QStringLiteral("an extremes line of the wrong shape");
    if (!members.contains(ends.captured(1)) || !members.contains(ends.captured(2)))
        return QStringLiteral("extremes that are not members");
    if (lines[1].size() > kCheckedRecordSize)
        return {};
    // The members must follow each other under T_k and close the cycle.
    const velorin::PowerReading power = velorin::readPower(head.captured(1).toStdString());
    if (power.refusal)
        return QStringLiteral("a power that T_k refuses");
    const velorin::DigitPowerMap map(power.k);
    for (int i = 0; i < members.size(); ++i) {
        const QString next = QString::fromStdString(map(members[i].toStdString()));
        // The modulo leads the last member back to the first: for k = 3, 136 gives 1 + 27 + 216 =
        // 244, and 244 gives 8 + 64 + 64 = 136.
        if (next != members[(i + 1) % members.size()])
            return QStringLiteral("members that do not form a cycle of T_k");
    }
    return {};
}

QString ResultFile::checkFixedPointRecord(const QStringList& lines) const
{
    static const QRegularExpression first(QStringLiteral("^Ordre (.*), points fixes:$"));
    static const QRegularExpression second(QStringLiteral("^([0-9]+), $"));
    const auto order = first.match(lines[0]);
    const auto point = second.match(lines[1]);
    if (!order.hasMatch() || !point.hasMatch())
        return QStringLiteral("a fixed-point record of the wrong shape");
    const velorin::PowerReading power = velorin::readPower(order.captured(1).toStdString());
    if (power.refusal)
        return QStringLiteral("a power that T_k refuses");
    const std::string value = point.captured(1).toStdString();
    // For k = 3, 153 passes because 1 + 125 + 27 = 153.
    if (velorin::DigitPowerMap(power.k)(value) != value)
        return QStringLiteral("a fixed point that T_k moves");
    return {};
}
