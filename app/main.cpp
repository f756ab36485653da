#include <QApplication>

#include "appsetup.h"
#include "common/systemfile.h"
#include "selvane.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    configureApplication(app);
    // The folder as the system names it, not as Qt would turn it into text: a name that is not
    // UTF-8 would come back empty, and the files would go to the working directory. When it
    // cannot be found the path stays empty, and the commands refuse to write anywhere.
    Selvane window(velorin::executableFolder());
    window.show();
    return QApplication::exec();
}
