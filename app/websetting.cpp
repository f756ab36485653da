#include "websetting.h"

#include <QFileInfo>
#include <QSettings>

#include "reference/weblinks.h"

namespace {

bool readNothing(QIODevice&, QSettings::SettingsMap&)
{
    return true;
}

bool writeNothing(QIODevice&, const QSettings::SettingsMap&)
{
    return false;
}

// The user's Velorin.ini, where QSettings keeps the INI settings of the user (in the folder that
// QSettings::setPath may have moved), named without opening it. QSettings opens its files when it
// is made, with a blocking open(), so it cannot be asked about a file that may be a pipe; a format
// of the program's own, whose files nobody has, gives the same name with its own extension.
QString userSettingsFile()
{
    static const QString extension = QStringLiteral("velorin-name");
    static const QSettings::Format naming = QSettings::registerFormat(extension, readNothing, writeNothing);
    const QSettings named(naming, QSettings::UserScope, QStringLiteral("Velorin"), QStringLiteral("Velorin"));
    QString file = named.fileName();
    file.chop(extension.size());
    return file + QStringLiteral("ini");
}

} // namespace

std::string webBaseSetting()
{
    const QString fallback = QString::fromUtf8(velorin::kDefaultWebBase.data(), static_cast<qsizetype>(velorin::kDefaultWebBase.size()));
    // Read at every click, so that an edited setting takes effect without a restart; and only
    // from a regular file (or a link to one): a pipe would never end the click.
    const QString file = userSettingsFile();
    if (!QFileInfo(file).isFile())
        return fallback.toStdString();
    const QSettings settings(file, QSettings::IniFormat);
    return settings.value(QStringLiteral("web/base"), fallback).toString().toStdString();
}
