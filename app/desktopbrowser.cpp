/*
 * Hands an address to the desktop, returning false without trying when strict parsing rejects it.
 */
#include "desktopbrowser.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopBrowser::open(const std::string& address)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}
