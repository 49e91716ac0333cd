#include "tools/common/replacing_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// errno's text, or a general one when the stream left none.
std::string Reason(int code) { return code ? std::strerror(code) : "write failed"; }

}  // namespace

ReplacingFile::~ReplacingFile()
{
    if (beside && !keep && !writePath.empty()) {
        if (out.is_open()) out.close();
        std::remove(writePath.c_str());
    }
}

bool ReplacingFile::Open(const std::string& path, std::ios::openmode mode, std::string& error)
{
    // Past a size limit the write must fail, as on a full disk, and be reported.
    std::signal(SIGXFSZ, SIG_IGN);
    finalPath = path;
    struct stat status {};
    const bool exists = stat(path.c_str(), &status) == 0;
    if (exists && S_ISDIR(status.st_mode)) return error = path + " is a directory", false;
    beside = !exists || S_ISREG(status.st_mode);
    writePath = beside ? path + ".partial" : path;
    errno = 0;
    out.open(writePath, mode | std::ios::out | std::ios::trunc);
    if (!out) {
        error = "cannot write " + writePath + ": " + Reason(errno);
        writePath.clear();
        return false;
    }
    return true;
}

bool ReplacingFile::Commit(std::string& error)
{
    errno = 0;
    out.flush();
    const bool written = bool(out);
    const int code = errno;
    out.close();
    if (!written || !out) return error = "cannot write " + writePath + ": " + Reason(code), false;
    if (beside && std::rename(writePath.c_str(), finalPath.c_str()) != 0)
        return error = "cannot rename " + writePath + " to " + finalPath + ": " + Reason(errno),
               false;
    beside = false;  // nothing left to remove
    return true;
}
