/*
 * Sets the style, font and translator for the whole application in one call, to be made once the
 * QApplication exists.
 */
#include "appsetup.h"

#include "focusframe.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

void configureApplication(QApplication& app)
{
    QApplication::setStyle(new FocusFrameStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    // A fixed layout needs the same font on every desktop.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    QApplication::setFont(font);

    // Owned by app. If no French catalogue loads, it is not installed and Qt's own texts stay in
    // English.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}
