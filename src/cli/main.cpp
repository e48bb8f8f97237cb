#include "Commands.h"
#include "platform/FileNameBytes.h"

#include <QCoreApplication>
#include <QLoggingCategory>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pocketreel-cli"));
    // The commands say what went wrong in their own words; the areas' warnings would say it a
    // second time. QT_LOGGING_RULES still switches them on.
    QLoggingCategory::setFilterRules(QStringLiteral("pocketreel.*.warning=false"));
    // The arguments as their bytes: Qt's decoding would lose a file name that is not UTF-8.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << pathFromBytes(argv[i]);
    return RunCommandLine(arguments);
}
