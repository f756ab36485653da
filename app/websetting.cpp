#include "websetting.h"

#include <QSettings>

#include "reference/weblinks.h"

std::string webBaseSetting()
{
    // Read at every click, so that an edited setting takes effect without a restart.
    const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Velorin"), QStringLiteral("Velorin"));
    const QString fallback = QString::fromUtf8(velorin::kDefaultWebBase.data(), static_cast<qsizetype>(velorin::kDefaultWebBase.size()));
    return settings.value(QStringLiteral("web/base"), fallback).toString().toStdString();
}
