#include "boxtextfit.h"

#include <QFont>
#include <QTextDocument>
#include <QTextOption>
#include <QtMath>

BoxTextFit fitBoxText(const QString& text, const QFont& font, int softWidth, int widestWidth, int tallest)
{
    if (text.size() > kMeasuredTextLength)
        return {};
    // A selectable label lays its text out in a QTextDocument like this one.
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    document.setPlainText(text);
    for (const int width : {qMin(softWidth, widestWidth), widestWidth}) {
        document.setTextWidth(width);
        // A word that does not fit overflows its line: the ideal width then exceeds the width.
        const qreal widest = document.idealWidth();
        if (widest <= width && document.size().height() <= tallest)
            return {false, qMax(1, qCeil(widest))};
    }
    return {};
}
