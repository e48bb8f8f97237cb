/*
 * Copies a built fake engine library, or its variant lacking one entry, into a folder under the
 * engine's file name. FakeAppFolder points the global path_PNG at a temporary folder for its
 * lifetime and puts the previous value back on destruction.
 */
#include "BuildOutputs.h"
#include "FakeEngineInstall.h"

#include "core/AppGlobals.h"
#include "engine/EngineLibrary.h"

#include <QDir>
#include <QFile>

namespace FakeEngine {

bool InstallFakeEngine(const QString &folder, const QString &withoutEntry)
{
    const QString built = withoutEntry.isEmpty()
        ? BuildOutputs::fakeEngineFolder() + "/DVDEncoder.so"
        : (BuildOutputs::fakeEngineFolder() + "/DVDEncoder_without_%1.so").arg(withoutEntry);
    const QString target = QDir(folder).filePath(QLatin1String(EngineLibrary::FileName));
    // QFile::copy does not overwrite, so an earlier copy is removed first.
    QFile::remove(target);
    return QFile::exists(built) && QFile::copy(built, target);
}

FakeAppFolder::FakeAppFolder(const QString &withoutEntry, bool installEngine)
    : previousPath_(path_PNG)
{
    // Invalid if the temporary folder failed or the install failed; path_PNG is switched either
    // way.
    valid_ = dir_.isValid() && (!installEngine || InstallFakeEngine(dir_.path(), withoutEntry));
    path_PNG = Path();
}

FakeAppFolder::~FakeAppFolder()
{
    path_PNG = previousPath_;
}

QString FakeAppFolder::Path() const
{
    // The trailing slash lets callers append file names directly.
    return dir_.path() + QLatin1Char('/');
}

QString FakeAppFolder::EnginePath() const
{
    return Path() + QLatin1String(EngineLibrary::FileName);
}

} // namespace FakeEngine
