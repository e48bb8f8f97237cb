/*
 * Writes a file under "<name>.part" in its folder and renames it into place. Every create, rename
 * and removal works relative to the folder's descriptor. The caller writes through descriptor()
 * after construction, then calls commit() or discard(). The destructor also calls discard(), which
 * does nothing once file_ is -1.
 */
#include "files/PartFile.h"

#include <cerrno>
#include <fcntl.h>
#include <utility>
#include <unistd.h>

int openFolderOf(const std::string &path)
{
    const size_t slash = path.rfind('/');
    // No slash means the current folder; "/x" gives the root, not an empty name.
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int createAfresh(int folder, const char *entry)
{
    ::unlinkat(folder, entry, 0);
    return ::openat(folder, entry, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

int flushFolder(int folder)
{
    return ::fsync(folder) == 0 || errno == EINVAL ? 0 : errno;
}

int writeFully(int descriptor, const void *data, size_t size)
{
    const auto *bytes = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes += written;
        size -= size_t(written);
    }
    return 0;
}

PartFile::PartFile(const std::string &path)
{
    const size_t slash = path.rfind('/');
    entry_ = slash == std::string::npos ? path : path.substr(slash + 1);
    partEntry_ = entry_ + ".part";
    folder_ = openFolderOf(path);
    // Without a folder no file is tried, and error_ takes the folder's errno.
    file_ = folder_ < 0 ? -1 : createAfresh(folder_, partEntry_.c_str());
    if (file_ < 0)
        error_ = errno;
}

PartFile::~PartFile()
{
    discard();
    if (folder_ >= 0)
        ::close(folder_);
}

int PartFile::commit()
{
    // After commit() or discard(), file_ is -1 with no error recorded, which reads as EBADF.
    if (file_ < 0)
        return error_ ? error_ : EBADF;
    int error = ::fsync(file_) == 0 ? 0 : errno;
    // file_ goes to -1 first, so a later discard() closes nothing a second time.
    if (::close(std::exchange(file_, -1)) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::renameat(folder_, partEntry_.c_str(), folder_, entry_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlinkat(folder_, partEntry_.c_str(), 0);
        return error;
    }
    // Without the folder's flush the name may not reach the device: the file counts as not written.
    if ((error = flushFolder(folder_)) != 0)
        ::unlinkat(folder_, entry_.c_str(), 0);
    return error;
}

void PartFile::discard()
{
    if (file_ < 0)
        return;
    ::close(std::exchange(file_, -1));
    ::unlinkat(folder_, partEntry_.c_str(), 0);
}
