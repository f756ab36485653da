#include <QApplication>

#include "appsetup.h"
#include "selvane.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication(app);
    Selvane window(QCoreApplication::applicationDirPath().toStdString());
    window.show();
    return QApplication::exec();
}
