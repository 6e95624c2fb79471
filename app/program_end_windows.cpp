#include "app/program_end.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QWidget>

namespace arkvel::app {

// The session asks first (WM_QUERYENDSESSION, Qt's commitDataRequest): the
// program closes as Close does. Should the session end without asking,
// Qt's aboutToQuit still comes (WM_ENDSESSION), where main deletes run.bat.
void CloseOnSessionEnd(QWidget& mainWindow) {
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &mainWindow,
                     [&mainWindow](QSessionManager&) { mainWindow.close(); });
}

} // namespace arkvel::app
