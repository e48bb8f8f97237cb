/*
 * Parses the command line into one outcome and runs it. A ready answer is printed, and each
 * request goes to its command's runner. The number returned becomes the exit status.
 */
#include "Commands.h"

#include "CliArguments.h"
#include "ConvertCommand.h"
#include "ProbeCommand.h"
#include "ProfilesCommand.h"
#include "UploadCommand.h"
#include "platform/FileNameBytes.h"

#include <cstdio>

namespace {

// Combines the lambdas below into one visitor, so std::visit calls the lambda whose parameter type
// matches what ParseArguments returned.
template <class... Visits> struct Overloaded : Visits... {
    using Visits::operator()...;
};

} // namespace

int RunCommandLine(const QStringList &arguments)
{
    return std::visit(Overloaded{
                          [](const Answer &answer) {
                              // A status of zero sends the text to standard output and any other
                              // status to standard error.
                              std::fputs(readablePath(answer.text).toLocal8Bit().constData(), answer.status == 0 ? stdout : stderr);
                              return answer.status;
                          },
                          [](const ConvertRequest &request) { return RunConvert(request); },
                          [](const UploadRequest &request) { return RunUpload(request); },
                          [](const ProbeRequest &request) { return RunProbe(request); },
                          [](const ProfilesRequest &) { return RunProfiles(); },
                      },
                      ParseArguments(arguments));
}
