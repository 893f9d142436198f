// The desktop program: the main window is created with its fixed start-up sequence, then the
// auxiliary windows, then the message loop runs until the main window closes.
#include "core/app/AppText.h"
#include "core/app/UserMessages.h"
#include "ui/kit/CloseOnSignal.h"
#include "ui/kit/Icons.h"
#include "ui/main/DesktopPlatform.h"
#include "ui/main/FormMain.h"
#include "ui/main/InstanceHandOver.h"
#include "ui/main/MessageBoxMessages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

namespace {

void describeOptions(QCommandLineParser &parser)
{
    // The window class and the desktop's launcher match through these names.
    QCoreApplication::setApplicationName(QStringLiteral("tavrin"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(ReleaseVersion));
    parser.setApplicationDescription(
        QStringLiteral("Tavrin converts mobile-phone video (3GP and more) to MP4 (H.264/H.265 with AAC), AVI or MPEG,\n"
                       "several files at once, with the time left and a summary of each run; the outputs keep\n"
                       "the clips' dates and metadata."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Files, folders and file lists (*.lst) to add to the list."),
                                 QStringLiteral("[FILE|FOLDER|LIST.lst...]"));
}

// --help and --version need no display: they are answered before the windowing starts.
bool printsOnly(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--")
            break;
        if (a == "-h" || a == "-?" || a == "--help" || a == "--help-all" || a == "-v" || a == "--version")
            return true;
    }
    return false;
}

// What is wrong with the command line, read before any display is needed; empty when nothing.
QString usageError(int argc, char *argv[])
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    describeOptions(parser);
    return parser.parse(args) ? QString() : parser.errorText();
}

}   // namespace

int main(int argc, char *argv[])
{
    // A usage error is answered like tavrin-cli's, with or without a display.
    if (const QString error = usageError(argc, argv); !error.isEmpty()) {
        fprintf(stderr, "tavrin: %s\nTry 'tavrin --help'.\n", qPrintable(error));
        return 2;
    }
    if (printsOnly(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCommandLineParser parser;
        describeOptions(parser);
        parser.process(app);   // prints and exits
        return 0;
    }

    QApplication app(argc, argv);
    QCommandLineParser parser;
    describeOptions(parser);
    parser.process(app);
    QGuiApplication::setDesktopFileName(QStringLiteral(TAVRIN_APP_ID));
    QApplication::setWindowIcon(KitIcon(QStringLiteral("app")));

    // A second window would share the settings file with the first: the first takes the files,
    // however long it takes to answer. The first listens before its list is restored.
    const QString serverName = InstanceServerName();
    TInstanceHandOver instance(serverName);
    if (serverName.isEmpty()) {
        std::fputs("tavrin: no private runtime folder (XDG_RUNTIME_DIR); later starts open windows of their own\n",
                   stderr);
    } else if (!instance.TakeLeadOrHandOver(AbsoluteNames(parser.positionalArguments()), [] {
                   std::fputs("tavrin: Tavrin is running but busy; the files go to its window when it answers "
                              "(Ctrl+C gives up)\n",
                              stderr);
               })) {
        return 0;
    }

    TDesktopPlatform platform;
    SetPlatform(&platform);

    TFormMain window;
    TMessageBoxMessages messages(&window);
    SetUserMessages(&messages);

    // Names handed over while the window is made (a message box lets the socket answer) are
    // kept until it stands.
    QList<QStringList> early;
    bool made = false;
    QObject::connect(&instance, &TInstanceHandOver::namesReceived, &window, [&](const QStringList &names) {
        if (made)
            window.ShowHandedOver(names);
        else
            early << names;
    });
    window.FormCreate(parser.positionalArguments());
    window.CreateAuxWindows();
    made = true;
    for (const QStringList &names : std::as_const(early))
        window.ShowHandedOver(names);
    CloseOnTerminationSignals(&window);
    window.show();
    const int rc = app.exec();
    SetUserMessages(nullptr);
    SetPlatform(nullptr);
    return rc;
}
