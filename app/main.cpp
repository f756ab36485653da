#include <QApplication>

#include "appsetup.h"
#include "common/appfolders.h"
#include "selvane.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication(app);
    // The folders as the system names them, not as Qt would turn them into text: a name that is
    // not UTF-8 would come back empty, and the files would go to the working directory. A folder
    // that cannot be found stays empty, and the commands refuse its files.
    Selvane window(velorin::chooseAppFolders(velorin::systemFolderFacts()));
    window.show();
    return QApplication::exec();
}
