// The desktop program: the main window is created with its fixed start-up sequence, then the
// auxiliary windows, then the message loop runs until the main window closes.
#include "app/UserMessages.h"
#include "conversion/ConversionController.h"
#include "encoder/EncoderInstall.h"
#include "kit/Icons.h"
#include "main/DesktopPlatform.h"
#include "main/FormMain.h"
#include "main/MessageBoxMessages.h"
#include "options/FormOptions.h"
#include "windows/InfoWindowsInstall.h"

#include <QApplication>

namespace {

// Each subsystem's windows and command handlers plug in here, one call each.
void wireSubsystems(TFormMainExtensions &ext)
{
    InstallConversion(ext);
    InstallEncoderPanel(ext);
    InstallOptions(ext);
    InstallInfoWindows(ext);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setWindowIcon(KitIcon(QStringLiteral("app")));
    TDesktopPlatform platform;
    SetPlatform(&platform);

    TFormMainExtensions ext;
    wireSubsystems(ext);
    TFormMain window(std::move(ext));
    TMessageBoxMessages messages(&window);
    SetUserMessages(&messages);

    QStringList args = QApplication::arguments();
    args.removeFirst();
    window.FormCreate(args);
    window.CreateAuxWindows();
    window.show();
    const int rc = app.exec();
    SetUserMessages(nullptr);
    SetPlatform(nullptr);
    return rc;
}
